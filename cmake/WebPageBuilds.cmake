# Writes DIR/shark-builds.js, which tells the page which builds of the game are beside it: "shark" (one
# thread) and "shark-mt" (the worker pool) when their wasm is there. Run after either build links.
set(builds "")
foreach(name shark shark-mt)
  if(EXISTS ${DIR}/${name}.wasm AND EXISTS ${DIR}/${name}.js)
    list(APPEND builds "\"${name}\"")
  endif()
endforeach()
list(JOIN builds ", " joined)
file(WRITE ${DIR}/shark-builds.js "// Written by the build (cmake/WebPageBuilds.cmake): the games beside this page.\nvar sharkBuilds = [${joined}];\n")

# The browser build (emscripten, preset "web"). The engine layer's libraries are met here instead of by
# Debian's desktop packages, which have no WebAssembly builds and whose emscripten ports would be a
# download the build may not make:
#   SDL2, SDL2_mixer  -> src/platform/web: the canvas, WebGL 2, DOM input, the clock, the persistent
#                        profile folder, and the Web Audio mixer, behind SDL2's calls the layer makes
#   oneTBB            -> src/platform/web/include/oneapi/tbb: jobs on the calling thread (one thread)
#   SQLite            -> its amalgamation, compiled here (scripts/web-sqlite-source unpacks it)
#   libepoxy          -> the GLES 3 headers of emscripten's WebGL 2
#   GLM, nlohmann-json, CLI11, stb -> Debian's headers, used as they are (stb's code compiled here)
# Nothing is fetched: everything above is on the machine after `scripts/install-deps --web`.

set(SHARK_WEB_DIR ${PROJECT_SOURCE_DIR}/src/platform/web)
set(SHARK_WEB_STAGED ${CMAKE_BINARY_DIR}/web-include)
set(SHARK_WEB_SQLITE_DIR ${PROJECT_SOURCE_DIR}/build/web-deps/sqlite3 CACHE PATH
    "Folder holding SQLite's sqlite3.c and sqlite3.h (scripts/web-sqlite-source)")
if(NOT EXISTS ${SHARK_WEB_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "SQLite's amalgamation is missing from ${SHARK_WEB_SQLITE_DIR}: run scripts/install-deps --web")
endif()

# What the browser build's C++ library lacks of C++17/20 (coroutines under their C++20 names, real
# numbers in std::from_chars), given to every file.
include_directories(BEFORE SYSTEM ${SHARK_WEB_DIR}/include-std)
add_compile_options("SHELL:-include ${SHARK_WEB_DIR}/include-std/WebStdCompat.h")
# clang 14 warns that the experimental coroutine names will go; the header above is that bridge.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The build with threads (preset web-mt, SHARK_WEB_THREADS=ON): the same game as shark-mt.js, whose jobs
# run on a pool of Web Workers (src/platform/web/include/oneapi/tbb/web_pool.h). Browsers give threads
# shared memory only on a cross-origin isolated page; the page loads it there and shark.js elsewhere.
option(SHARK_WEB_THREADS "Browser build with a worker pool (-pthread)" OFF)
set(SHARK_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH
    "Where the build with threads puts its files beside the one-thread build's page")
if(SHARK_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
# WebAssembly's 128-bit SIMD (every current browser has it): the fish loops vectorise as on the desktop.
# With -msse the code written for SSE compiles too (emscripten's xmmintrin.h maps it onto the same SIMD):
# the steering's rows go in and out of lanes with vector loads and shuffles instead of one float at a
# time through memory, which cut the fish move to a sixth in Chromium. That code only moves data and
# takes correctly rounded square roots, so the fish move exactly as on the desktop.
add_compile_options(-msimd128 -msse)

# Debian's header-only libraries, seen through a folder of their own: all of /usr/include would bring the
# host's C library headers in front of emscripten's.
file(MAKE_DIRECTORY ${SHARK_WEB_STAGED})
foreach(dir nlohmann glm CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps --web")
  endif()
  if(NOT EXISTS ${SHARK_WEB_STAGED}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${SHARK_WEB_STAGED}/${dir} SYMBOLIC)
  endif()
endforeach()
foreach(lib nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${lib} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SHARK_WEB_STAGED})
endforeach()

# pkg-config answers for the modules the engine's folders ask for by name.
set(pc ${CMAKE_BINARY_DIR}/web-pkgconfig)
file(MAKE_DIRECTORY ${pc})
file(WRITE ${pc}/epoxy.pc "Name: epoxy\nDescription: WebGL 2 through GLES 3\nVersion: 1.5\nCflags: -I${SHARK_WEB_DIR}/include-gl\n")
file(WRITE ${pc}/stb.pc "Name: stb\nDescription: stb headers\nVersion: 0\nCflags: -I${SHARK_WEB_STAGED}\n")
set(ENV{PKG_CONFIG_LIBDIR} ${pc})
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)

add_library(shark_web_sqlite STATIC ${SHARK_WEB_SQLITE_DIR}/sqlite3.c ${SHARK_WEB_DIR}/WebSqliteSync.cpp)
target_include_directories(shark_web_sqlite PUBLIC ${SHARK_WEB_SQLITE_DIR})
# One thread; no shared memory for a write-ahead log in the browser's file system (the store asks for
# WAL and keeps the rollback journal when it is not there); every sync also queues the profile folder's
# copy into the browser's storage (WebSqliteSync.cpp).
target_compile_definitions(shark_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL SQLITE_OMIT_LOAD_EXTENSION
                                                    SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_EXTRA_INIT=shark_web_sqlite_init)
target_compile_options(shark_web_sqlite PRIVATE -w)
add_library(PkgConfig::SQLITE3 ALIAS shark_web_sqlite)

add_library(shark_web_sdl STATIC ${SHARK_WEB_DIR}/WebSdl.cpp ${SHARK_WEB_DIR}/WebMixer.cpp ${SHARK_WEB_DIR}/WebStb.cpp
                          ${SHARK_WEB_DIR}/WebPage.cpp)
# stb leaves fields to their zero defaults, which -Wextra reports.
set_source_files_properties(${SHARK_WEB_DIR}/WebStb.cpp PROPERTIES COMPILE_OPTIONS -Wno-missing-field-initializers)
target_include_directories(shark_web_sdl PUBLIC ${SHARK_WEB_DIR}/include ${SHARK_WEB_STAGED} PRIVATE ${PROJECT_SOURCE_DIR}/src)
add_library(SDL2::SDL2 ALIAS shark_web_sdl)
add_library(SDL2_mixer::SDL2_mixer ALIAS shark_web_sdl)

add_library(shark_web_tbb INTERFACE)
target_include_directories(shark_web_tbb INTERFACE ${SHARK_WEB_DIR}/include)
add_library(TBB::tbb ALIAS shark_web_tbb)

# shark_web_page(TARGET): the game as TARGET.js + TARGET.wasm + TARGET.data (every resource, preloaded
# before main starts) and our own page beside them (emscripten's HTML output minifies with a tool that
# fails here). Prints the download size.
function(shark_web_page target)
  set(out $<TARGET_FILE_DIR:${target}>)
  set(name ${target})
  if(SHARK_WEB_THREADS)
    set(name ${target}-mt)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
    # The workers are made before the game starts (a thread asked for later would wait for the page's
    # thread, which waits for the job). The pool takes at most eight threads, the page's one included.
    target_link_options(${target} PRIVATE -sPTHREAD_POOL_SIZE=7 -sDEFAULT_PTHREAD_STACK_SIZE=262144
                                          -Wno-pthreads-mem-growth)
  endif()
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sTOTAL_STACK=1048576
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall]
    -sEXPORTED_FUNCTIONS=[_main,_shark_web_tap_target,_shark_web_dump_state,_shark_web_add_fish]
    --preload-file ${SHARK_RESOURCES_DIR}@/resources
    --use-preload-cache)
  # Function names kept in the wasm for the browser's profiler (scripts/web-frame-probe --profile N).
  option(SHARK_WEB_PROFILING "Keep function names in the browser build for profiling" OFF)
  if(SHARK_WEB_PROFILING)
    target_link_options(${target} PRIVATE --profiling-funcs)
  endif()
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  set(page ${SHARK_WEB_DIR}/page/index.html ${SHARK_WEB_DIR}/page/shark-page.js)
  add_custom_command(OUTPUT ${dir}/index.html ${dir}/shark-page.js
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${dir}
    DEPENDS ${page} VERBATIM)
  add_custom_target(${target}_page DEPENDS ${dir}/index.html ${dir}/shark-page.js)
  add_dependencies(${target} ${target}_page)
  # The data file changes with any resource: the program is linked again then.
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${SHARK_RESOURCES_DIR}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${resources})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDIR=${out} -DNAME=${name} -P ${PROJECT_SOURCE_DIR}/cmake/WebPageSize.cmake
    VERBATIM)
  if(SHARK_WEB_THREADS AND NOT SHARK_WEB_PAGE_DIR STREQUAL CMAKE_BINARY_DIR)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${SHARK_WEB_PAGE_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy ${out}/${name}.js ${out}/${name}.wasm ${out}/${name}.worker.js
              ${out}/${name}.data ${SHARK_WEB_PAGE_DIR}
      VERBATIM)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDIR=${SHARK_WEB_PAGE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/WebPageBuilds.cmake
    VERBATIM)
endfunction()

// stb's code for the browser build. The desktop links Debian's compiled libstb; it has no WebAssembly
// build, so the same headers' implementations are compiled here once (the rectangle packer first, as in
// Debian's library, so the font packer uses it).
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

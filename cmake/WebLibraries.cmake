# The browser build takes its header-only libraries (nlohmann/json, glm, stb) from the host's /usr/include.
# Only those folders are exposed, through links in the build tree, so the host's C library headers never
# shadow Emscripten's. The browser build runs on one thread: Threads::Threads stands for nothing there.
set(GLIDEPOT_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${GLIDEPOT_HOST_INCLUDE})
foreach(entry nlohmann:nlohmann/json.hpp glm:glm/glm.hpp stb:stb/stb_truetype.h)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 folder)
  list(GET parts 1 probe)
  find_path(GLIDEPOT_HOST_${folder} ${probe} PATHS /usr/include /usr/local/include NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT GLIDEPOT_HOST_${folder})
    message(FATAL_ERROR "${probe} not found on the host (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK ${GLIDEPOT_HOST_${folder}}/${folder} ${GLIDEPOT_HOST_INCLUDE}/${folder} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${GLIDEPOT_HOST_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${GLIDEPOT_HOST_INCLUDE})
add_library(Threads::Threads INTERFACE IMPORTED)
set(GLIDEPOT_STB_DIR ${GLIDEPOT_HOST_INCLUDE})

# C++ exceptions carry the level reader's and the stores' errors, as on the desktop: WebAssembly's own
# exception handling keeps that cheap.
add_compile_options(-fwasm-exceptions)
add_compile_options(-fno-rtti) # no type records or names in the download: engine/core/cast.h does without
# The download counts: the size build (the web preset's) optimises for size with -Oz, and the whole
# program is optimised at the link (-flto), where code that no caller reaches across files goes.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
add_compile_options(-flto)
add_link_options(-flto)
# Headers that fill the gaps of Emscripten's older C++ library (coroutines, floating-point from_chars).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

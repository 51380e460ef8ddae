# Compiles GLSL files into a C++ source, so the shaders are edited as .glsl files and still ship inside
# the binary. glidepot_embed_glsl(OUT <file.cpp> NAMESPACE <namespace> DIR <folder> NAMES <name>...)
# Each DIR/<name>.glsl becomes `const char* const <Name>` in NAMESPACE, its text unchanged, with Name
# the file's name in CamelCase (lit_vertex -> LitVertex).
function(glidepot_embed_glsl)
  cmake_parse_arguments(E "" "OUT;NAMESPACE;DIR" "NAMES" ${ARGN})
  set(_files "")
  foreach(_name IN LISTS E_NAMES)
    list(APPEND _files ${E_DIR}/${_name}.glsl)
  endforeach()
  string(REPLACE ";" "," _names "${E_NAMES}")
  add_custom_command(
    OUTPUT ${E_OUT}
    COMMAND ${CMAKE_COMMAND} -DOUT=${E_OUT} -DNAMESPACE=${E_NAMESPACE} -DDIR=${E_DIR} -DNAMES=${_names}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedGlslRun.cmake
    DEPENDS ${_files} ${PROJECT_SOURCE_DIR}/cmake/EmbedGlslRun.cmake
    COMMENT "Embedding the shaders of ${E_DIR}")
endfunction()

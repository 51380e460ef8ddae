# Compiles text files into a C++ source so the binaries run from any folder.
# glidepot_embed_text(OUT <file.cpp> FUNCTION <qualified name> LIST <list file> DIR <folder>)
# The list file names one resource per line (without ".txt"), in order; "#" starts a comment.
# The generated function returns std::vector<Engine::TextResource> in list order.
function(glidepot_embed_text)
  cmake_parse_arguments(E "" "OUT;FUNCTION;LIST;DIR" "" ${ARGN})
  add_custom_command(
    OUTPUT ${E_OUT}
    COMMAND ${CMAKE_COMMAND} -DOUT=${E_OUT} -DFUNCTION=${E_FUNCTION} -DLIST=${E_LIST} -DDIR=${E_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedTextRun.cmake
    DEPENDS ${E_LIST} ${PROJECT_SOURCE_DIR}/cmake/EmbedTextRun.cmake
    COMMENT "Embedding ${E_LIST}")
  # Re-run when any resource changes.
  file(GLOB _texts CONFIGURE_DEPENDS ${E_DIR}/*.txt)
  set_property(SOURCE ${E_OUT} APPEND PROPERTY OBJECT_DEPENDS ${_texts})
endfunction()

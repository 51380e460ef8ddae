# Writes OUT: the two font files as byte arrays (Render::EmbeddedFonts in embedded_fonts.h).
function(glidepot_bytes file var)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" n)
  math(EXPR count "${n} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  # One line per 64 bytes keeps the generated file kind to editors and compilers.
  string(REGEX REPLACE "((0x..,){64})" "\\1\n" body "${body}")
  set(${var} "${body}" PARENT_SCOPE)
  set(${var}_COUNT ${count} PARENT_SCOPE)
endfunction()
glidepot_bytes(${REGULAR} regular)
glidepot_bytes(${BOLD} bold)
file(WRITE ${OUT} "// Generated from assets/fonts by app/render/embed_fonts.cmake.\n"
  "#include \"app/render/embedded_fonts.h\"\n"
  "namespace Render::EmbeddedFonts\n{\n"
  "namespace\n{\nconst unsigned char kRegular[] = {\n${regular}};\n"
  "const unsigned char kBold[] = {\n${bold}};\n}\n"
  "std::span<const unsigned char> Regular() { return {kRegular, ${regular_COUNT}}; }\n"
  "std::span<const unsigned char> Bold() { return {kBold, ${bold_COUNT}}; }\n"
  "}\n")

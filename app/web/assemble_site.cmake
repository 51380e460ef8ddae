# Completes the site in SITE after the module is linked: the page (told the module's size for its loading
# bar), the manifest, and the service worker with the list of files to keep and a version that changes
# whenever one of them does, so an old cache is replaced; then each file also as FILE.gz (with ZOPFLI when
# given, else gzip -9), kept only where it is smaller. Run with -DSOURCE=app/web/site -DSITE=... [-DZOPFLI=...]
file(SIZE ${SITE}/glidepot.wasm GLIDEPOT_WASM_BYTES)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)

set(files index.html glidepot.js glidepot.wasm manifest.webmanifest icon-192.png icon-512.png)
set(hashes "")
set(quoted "'./'")
foreach(f ${files})
  file(MD5 ${SITE}/${f} hash)
  string(APPEND hashes ${hash})
  string(APPEND quoted ", '${f}'")
endforeach()
string(MD5 version "${hashes}")
string(SUBSTRING ${version} 0 12 GLIDEPOT_SITE_VERSION)
set(GLIDEPOT_SITE_FILES ${quoted})
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)

foreach(f sw.js ${files})
  set(packed ${SITE}/${f}.gz)
  if(ZOPFLI)
    execute_process(COMMAND ${ZOPFLI} -c ${SITE}/${f} OUTPUT_FILE ${packed} COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(ARCHIVE_CREATE OUTPUT ${packed} PATHS ${SITE}/${f} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  endif()
  file(SIZE ${SITE}/${f} plain)
  file(SIZE ${packed} packed_size)
  if(NOT packed_size LESS plain)
    file(REMOVE ${packed})
  endif()
endforeach()

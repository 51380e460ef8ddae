// A stand-in for Emscripten's Browser object (library_browser.js), which the loader would otherwise carry
// only because OpenAL lists it: OpenAL reads Browser.mainLoop.timingMode alone, to hold back sound while a
// page that runs an emscripten_set_main_loop on animation frames is hidden. The game's frame loop is
// emscripten_request_animation_frame_loop, which never sets that timing, so it stays 0 (no timing) here as
// it would there; the Browser object, its main loop and its Module.* helpers (about 19 KB) are left out.
// Code that needs the real Browser (emscripten_set_main_loop, emscripten_async_wget, ...) cannot be linked
// with this file.
mergeInto(LibraryManager.library, {
  $Browser__deps: [],
  $Browser__postset: '',
  $Browser: { mainLoop: { timingMode: 0 } },
});

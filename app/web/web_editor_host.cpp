#include "app/web/web_editor_host.h"

#include "engine/storage/json.h"
#include "game/creator/level_limits.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <map>

namespace
{
// What waits for the page's answer, by the number the page is given.
std::map<int, std::function<void(const std::string&, const std::string&)>> s_Waiting;
int s_Next = 0;
Engine::Runtime* s_Runtime = nullptr;

int Wait(std::function<void(const std::string&, const std::string&)> answer)
{
    s_Waiting[++s_Next] = std::move(answer);
    return s_Next;
}

// clang-format off
// The text typed (to be freed), or null when the prompt was cancelled.
EM_JS(char*, glidepot_editor_prompt, (const char* question, const char* current), {
    var text = window.prompt(UTF8ToString(question), UTF8ToString(current));
    if (text === null)
        return 0;
    var length = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(length);
    stringToUTF8(text, buffer, length);
    return buffer;
});
// Hands the page's answer to the game: two texts for the wait of that number; or drops a wait that will
// get no answer (a sheet closed without a choice, a file picker cancelled or replaced). Defined once, by
// the host.
EM_JS(void, glidepot_editor_define_reply, (), {
    Module.glidepotEditorForget = function(id) { _glidepot_editor_forget(id); };
    Module.glidepotEditorWaiting = function() { return _glidepot_editor_waiting(); };
    Module.glidepotEditorReply = function(id, first, second) {
        var texts = [first, second].map(function(text) {
            var length = lengthBytesUTF8(text) + 1;
            var buffer = _malloc(length);
            stringToUTF8(text, buffer, length);
            return buffer;
        });
        _glidepot_editor_reply(id, texts[0], texts[1]);
        _free(texts[0]);
        _free(texts[1]);
    };
});
// A sheet over the canvas with a button for each name; a press on one answers it, Close, a press beside
// the list or a newer sheet answers nothing and drops the wait.
EM_JS(void, glidepot_editor_choose, (const char* namesJson, int id), {
    var names = JSON.parse(UTF8ToString(namesJson));
    var sheet = document.createElement('div');
    sheet.id = 'levels';
    sheet.setAttribute('role', 'dialog');
    sheet.setAttribute('aria-label', 'Kept levels');
    var card = document.createElement('div');
    card.className = 'card';
    var title = document.createElement('h2');
    title.textContent = 'Levels in this browser';
    card.appendChild(title);
    var list = document.createElement('div');
    list.className = 'list';
    var close = function() { sheet.remove(); };
    var dismiss = function() { close(); Module.glidepotEditorForget(id); };
    sheet.glidepotDismiss = dismiss;
    names.forEach(function(name) {
        var button = document.createElement('button');
        button.className = 'level';
        button.textContent = name;
        button.addEventListener('click', function() { close(); Module.glidepotEditorReply(id, name, ""); });
        list.appendChild(button);
    });
    card.appendChild(list);
    var cancel = document.createElement('button');
    cancel.className = 'close';
    cancel.textContent = 'Close';
    cancel.addEventListener('click', dismiss);
    card.appendChild(cancel);
    sheet.appendChild(card);
    sheet.addEventListener('click', function(e) { if (e.target === sheet) dismiss(); });
    var old = document.getElementById('levels');
    if (old)
        old.glidepotDismiss();
    document.body.appendChild(sheet);
});
EM_JS(void, glidepot_editor_export, (const char* fileName, const char* text), {
    var blob = new Blob([UTF8ToString(text)], { type: 'text/plain' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(fileName);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});
// Reads no more of the file than a level may hold, and a byte more: the reader then says it is too long.
EM_JS(void, glidepot_editor_import, (int id, int maxBytes), {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,.json,text/plain,application/json';
    input.id = 'level-file';
    input.hidden = true;
    var dismiss = function() { input.remove(); Module.glidepotEditorForget(id); };
    input.glidepotDismiss = dismiss;
    input.addEventListener('cancel', dismiss);
    input.addEventListener('change', function() {
        var file = input.files && input.files[0];
        if (!file) {
            dismiss();
            return;
        }
        input.remove();
        file.slice(0, maxBytes + 1).text().then(function(text) {
            Module.glidepotEditorReply(id, file.name, text);
        });
    });
    var old = document.getElementById('level-file');
    if (old)
        old.glidepotDismiss();
    document.body.appendChild(input);
    input.click();
});
// The page's own address with the level as its fragment, shared, else copied, else shown to copy.
EM_JS(void, glidepot_editor_share, (const char* fragment, int id), {
    var url = location.origin + location.pathname + '#' + UTF8ToString(fragment);
    var answer = function(outcome) { Module.glidepotEditorReply(id, outcome, url); };
    var show = function() {
        window.prompt('Copy the link to this level', url);
        answer('The link to the level is shown to copy');
    };
    var copy = function() {
        if (!navigator.clipboard || !window.isSecureContext) {
            show();
            return;
        }
        navigator.clipboard.writeText(url).then(function() { answer('Link copied'); }, show);
    };
    if (navigator.share) {
        navigator.share({ title: 'A Glidepot level', url: url }).then(function() { answer('Link shared'); },
            function(e) { if (e && e.name === 'AbortError') answer('Not shared'); else copy(); });
    } else
        copy();
});
// The page's own address with "editor" put in its query or taken out; the other keys (trace) stay.
EM_JS(void, glidepot_editor_open, (int editor), {
    var query = new URLSearchParams(location.search);
    if (editor)
        query.set("editor", "");
    else
        query.delete("editor");
    var text = query.toString().replace(/=(&|$)/g, "$1");
    location.assign(location.pathname + (text ? "?" + text : ""));
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glidepot_editor_reply(int id, const char* first, const char* second)
{
    const auto it = s_Waiting.find(id);
    if (it == s_Waiting.end() || !s_Runtime)
        return;
    auto answer = std::move(it->second);
    s_Waiting.erase(it);
    s_Runtime->MainThread().Post([answer = std::move(answer), a = std::string(first), b = std::string(second)]
                                 { answer(a, b); });
}

extern "C" EMSCRIPTEN_KEEPALIVE void glidepot_editor_forget(int id)
{
    s_Waiting.erase(id);
}

extern "C" EMSCRIPTEN_KEEPALIVE int glidepot_editor_waiting()
{
    return static_cast<int>(s_Waiting.size());
}

namespace Web
{

WebEditorHost::WebEditorHost(Engine::Runtime& runtime)
{
    s_Runtime = &runtime;
    glidepot_editor_define_reply();
}

WebEditorHost::~WebEditorHost()
{
    s_Waiting.clear();
    s_Runtime = nullptr;
}

std::optional<std::string> WebEditorHost::AskName(const std::string& current)
{
    char* text = glidepot_editor_prompt("Level name", current.c_str());
    if (!text)
        return std::nullopt;
    std::string name(text);
    std::free(text);
    return name;
}

void WebEditorHost::ChooseLevel(const std::vector<std::string>& names,
                                std::function<void(const std::string& name)> chosen)
{
    const int id =
        Wait([chosen = std::move(chosen)](const std::string& name, const std::string&) { chosen(name); });
    glidepot_editor_choose(Engine::Json(names).dump().c_str(), id);
}

void WebEditorHost::Export(const std::string& fileName, const std::string& text)
{
    glidepot_editor_export(fileName.c_str(), text.c_str());
}

void WebEditorHost::Import(std::function<void(const std::string& fileName, const std::string& text)> opened)
{
    const int id = Wait(std::move(opened));
    glidepot_editor_import(id, static_cast<int>(Ostrin::Glidepot::Creator::LevelLimits::MaxTextBytes));
}

void WebEditorHost::Share(const std::string& fragment, std::function<void(const std::string& outcome)> done)
{
    const int id =
        Wait([done = std::move(done)](const std::string& outcome, const std::string&) { done(outcome); });
    glidepot_editor_share(fragment.c_str(), id);
}

void WebEditorHost::OpenGame()
{
    glidepot_editor_open(0);
}

void WebEditorHost::OpenEditor()
{
    glidepot_editor_open(1);
}

} // namespace Web

// The interface's pictures, painted in code at start-up and kept as textures, by the names an Image's
// Sprite field uses. White shapes take the Image's colour; the hands are white with a dark outline.
//
//   "circle", "ring", "check", "close", "logo" (the sample ads'), "app_icon" (the splash), "star"
//   "hand_press", "hand_lift"   a pointing hand; the fingertip is at (0.40, 0.86) of the picture
//   "icon_sound_on", "icon_sound_off", "icon_vibe_on", "icon_vibe_off",
//   "icon_settings", "icon_restart", "icon_privacy", "icon_undo", "icon_hint", "icon_levels", "icon_lock",
//   "icon_next"
#pragma once

#include "app/render/gl.h"

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace Render
{

struct Picture
{
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgba; // rows bottom-up
};

// Paints a named picture; an empty picture for an unknown name.
Picture PaintSprite(const std::string& name, int size);
std::vector<std::string> SpriteNames();

class SpriteBank
{
public:
    SpriteBank() = default;
    ~SpriteBank();
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    struct Entry
    {
        GLuint Texture = 0;
        glm::vec2 Size{0.0f};
    };
    // Null for a name the bank does not know (reported once).
    const Entry* Find(const std::string& name);

private:
    std::unordered_map<std::string, Entry> m_Entries;
    std::unordered_map<std::string, bool> m_Unknown;
};

} // namespace Render

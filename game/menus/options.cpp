/*
 * Runs the options menu and the two per-player controls menus. Each is a loop that refills the
 * shared menuoptions slots 0-7, draws them, reads arrow moves, Enter and Escape, and ends the
 * frame. Options changes settings in place and writes the config when Back or Escape leaves it. A
 * controls menu edits one row of ControlCommands in the same way. keytostring names the key codes
 * stored in those rows, first from code ranges and then from the kKeyNames table.
 */
#include <span>
#include <string>

#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/gfx/assets.hpp"
#include "game/gfx/graphics.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_screens.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr int kItems = 8;
// Arrow key codes, the same ones kKeyNames calls "Left" and "Right".
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

// Positions in the options list; the two switches in options() key on these.
enum OptionsItem : int {
    kFullscreen = 0,
    kMusic = 1,
    kSound = 2,
    kControl1 = 3,
    kControl2 = 4,
    kReset = 5,
    kLanguage = 6,
    kOptionsBack = 7,
};
// In the controls menu, slots 0-5 hold the six bindings, slot 6 the pad port and slot 7 Back.
constexpr int kPortItem = 6;
constexpr int kControlsBack = 7;

// Key names other than digits, letters, numpad digits and function keys.
struct KeyName {
    int code;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {8, "Backspace"},
    {9, "Tab"},
    {12, "Clear"},
    {13, "Return"},
    {19, "Pause"},
    {27, "Escape"},
    {32, "Space"},
    {33, "Page Up"},
    {34, "Page Down"},
    {35, "End"},
    {36, "Home"},
    {37, "Left"},
    {38, "Up"},
    {39, "Right"},
    {40, "Down"},
    {41, "Select"},
    {42, "Print"},
    {43, "Execute"},
    {44, "Screen"},
    {45, "Insert"},
    {46, "Delete"},
    {47, "Help"},
    {91, "Sys key Left"},
    {92, "Sys key Right"},
    {106, "Numpad *"},
    {107, "Numpad +"},
    {109, "Numpad -"},
    {110, "Numpad ."},
    {111, "Numpad /"},
    {144, "Num Lock"},
    {145, "Scroll Lock"},
    {160, "Left Shift"},
    {161, "Right Shift"},
    {162, "Left Control"},
    {163, "Right Control"},
    {164, "Left Alt"},
    {165, "Right Alt"},
    {186, "Semi-colon"},
    {187, "Equals"},
    {188, "Comma"},
    {189, "Minus"},
    {190, "Period"},
    {191, "Slash"},
    {192, "Tilde"},
    {219, "Bracket Open"},
    {221, "Bracket Close"},
    {222, "Quote"},
    {226, "Backslash"},
};

// Translation keys of the six bindings; entry k labels slot k of a ControlCommands row.
const char* const kBindingKeys[6] = {"Left", "Right", "Up", "Down", "Shoot", "Jump"};

// The title is drawn at (320, 16) and item i at (32, 112 + 32 * i), so Back (item 7) sits at y
// 336.
void DrawMenu(const std::string& title, int selected) {
    txt_main.draw(title, 320, 16, 1, 0);
    DrawMenuItems({&txt_main, 32, 112, 32, 0, 0, false},
                  std::span<const std::string>(menuoptions.data(), kItems), selected);
}

// The frame's end in these menus: the display holds presenting to its own rate.
void PresentAndClear() {
    platform::Flip();
    platform::Cls();
}

// The current language's display name; the stored code itself when it is not installed.
std::string LanguageName() {
    const auto current = Language_Index(Language_Code(language));
    return current ? current->name : language;
}

// The language after the current one, wrapping to the first; a code not installed moves to the
// first; with none installed nothing changes.
void NextLanguage() {
    if (CountOfLanguages < 1) return;
    const int position = Language_Code(language);
    // With 3 languages installed, position 3 steps to 4, which wraps back to 1.
    const auto next = Language_Index(static_cast<int>(
        wrapvalue(static_cast<float>(position + 1), 1, static_cast<float>(CountOfLanguages))));
    // With no entry found, language stays as it was, so the stored code and the one passed to
    // SetLanguage never part.
    if (!next) return;
    language = next->code;
    SetLanguage(language);
}

// Switches between window and full screen at once. A mode that cannot be opened gives way to the
// previous one, and the setting stays as it was, so a failed switch is never saved.
void ToggleFullscreen() {
    const int previous = fullscreen;
    fullscreen = toggle(fullscreen);
    if (loadgraphics(fullscreen)) return;
    platform::Print("Glimmerfen: the display mode could not be changed; keeping the previous one.");
    // The flag is restored before the retry, so fullscreen always names the mode that is actually
    // open.
    fullscreen = previous;
    if (!loadgraphics(fullscreen)) {
        platform::Print("Glimmerfen: the display could not be opened again.");
        // When neither mode opens there is nothing left to draw on, so the program ends with
        // status 1.
        platform::End(1);
    }
}

}  // namespace

int options() {
    // Flushing first drops key hits counted before the menu opened, so the Enter that opened it
    // does not act again.
    flushcontrols();
    int selected = 0;
    for (;;) {
        // This is called every frame. Track 0 is reloaded only when another track was playing, but
        // the volume is set anew each time, so a Music change is heard on the next frame.
        handlemusic(0, 1.0f);
        // The labels are rebuilt every frame, so new values and a language switch show at once.
        menuoptions[kFullscreen] =
            Translate("Fullscreen") + ": " + Translate(fullscreen != 0 ? "Yes" : "No");
        menuoptions[kMusic] = Translate("Music") + ": " + std::to_string(volume_music);
        menuoptions[kSound] = Translate("Sound") + ": " + std::to_string(volume_sound);
        menuoptions[kControl1] = Translate("Control1");
        menuoptions[kControl2] = Translate("Control2");
        menuoptions[kReset] = Translate("Reset");
        menuoptions[kLanguage] = Translate("Language") + ": " + LanguageName();
        menuoptions[kOptionsBack] = Translate("Back");
        DrawMenu(Translate("Options"), selected);

        // moved is this frame's selection, while selected stays the one just drawn until the frame
        // ends; a move therefore shows one frame later.
        const int moved = ArrowSelectionWithSound(selected, 0, kItems - 1);
        // Right gives +1, Left -1, and both at once give 0.
        int step = platform::KeyHit(kKeyRight) - platform::KeyHit(kKeyLeft);
        // On the Sound item the move sound is left out, because the Sound branch below plays
        // snd_menuenter at the new volume instead.
        if (step != 0 && moved != kSound) typ_sound::make(snd_menumove, 1);
        if (menuenter()) {
            typ_sound::make(snd_menuenter, 1);
            switch (moved) {
                case kFullscreen:
                case kMusic:
                case kSound:
                    // Enter on a setting acts as one Right step: Fullscreen toggles, and a volume
                    // goes up by one.
                    step = 1;
                    break;
                case kControl1:
                    playercontrols(0);
                    break;
                case kControl2:
                    playercontrols(1);
                    break;
                case kReset:
                    // Reset clears only level_reached.
                    level_reached = 0;
                    break;
                case kLanguage:
                    NextLanguage();
                    break;
                // Back (item 7), like any value not listed, writes the config and leaves.
                default:
                    writeconfig();
                    return 0;
            }
        }
        if (menuescape()) {
            writeconfig();
            return 0;
        }
        // A step on an item without a value (Control1, Control2, Reset, Language, Back) does
        // nothing.
        if (step != 0) {
            switch (moved) {
                case kFullscreen:
                    ToggleFullscreen();
                    break;
                case kMusic:
                    volume_music =
                        static_cast<int>(wrapvalue(static_cast<float>(volume_music + step), 0, 10));
                    break;
                case kSound:
                    volume_sound =
                        static_cast<int>(wrapvalue(static_cast<float>(volume_sound + step), 0, 10));
                    // The sound plays after volume_sound has changed, so it sounds at the new
                    // level.
                    typ_sound::make(snd_menuenter, 1);
                    break;
                default:
                    break;
            }
        }
        PresentAndClear();
        selected = moved;
    }
}

int playercontrols(int p) {
    // p indexes ControlCommands directly; options passes only 0 and 1.
    auto& row = ControlCommands[static_cast<size_t>(p)];
    flushcontrols();
    int selected = 0;
    for (;;) {
        handlemusic(0, 1.0f);
        for (int k = 0; k < 6; ++k)
            menuoptions[static_cast<size_t>(k)] =
                Translate(kBindingKeys[k]) + ": " + keytostring(row[static_cast<size_t>(k)]);
        // The port is stored from 0 and shown from 1, so port 0 reads "JoyPad: 1".
        menuoptions[kPortItem] = Translate("JoyPad") + ": " + std::to_string(row[kCtrlPort] + 1);
        menuoptions[kControlsBack] = Translate("Back");
        // The title key is "Control1" or "Control2", the same keys as the options items that open
        // these menus.
        DrawMenu(Translate("Control" + std::to_string(p + 1)), selected);

        const int moved = ArrowSelectionWithSound(selected, 0, kItems - 1);
        if (menuenter()) {
            typ_sound::make(snd_menuenter, 1);
            if (moved < kPortItem) {
                // The chosen binding takes keyhold's result at once.
                row[static_cast<size_t>(moved)] = keyhold();
            } else if (moved == kPortItem) {
                // Enter steps the port 0 to 1 and back to 0.
                row[kCtrlPort] =
                    static_cast<int>(wrapvalue(static_cast<float>(row[kCtrlPort] + 1), 0, 1));
            } else {
                writeconfig();
                return 0;
            }
        }
        if (menuescape()) {
            writeconfig();
            return 0;
        }
        PresentAndClear();
        selected = moved;
    }
}

// Digits 48-57 and letters 65-90 name themselves, so 65 gives "A". Codes 96-105 give "Numpad 0" to
// "Numpad 9", and 112-123 give "F1" to "F12" (112 - 111 = 1). Other codes are looked up in
// kKeyNames, and a code found nowhere gives an empty string.
std::string keytostring(int code) {
    if (code >= 48 && code <= 57) return std::string(1, static_cast<char>(code));
    if (code >= 65 && code <= 90) return std::string(1, static_cast<char>(code));
    if (code >= 96 && code <= 105) return "Numpad " + std::to_string(code - 96);
    if (code >= 112 && code <= 123) {
        // Appended, not "F" + std::string: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
        std::string name = "F";
        name += std::to_string(code - 111);
        return name;
    }
    for (const KeyName& k : kKeyNames)
        if (k.code == code) return k.name;
    return "";
}

}  // namespace game

// game/editor/upload.h
// The upload button: announces the level being edited to the level server (an address
// of the install's settings) with one GET, and says in a message box what came of it,
// with the folder that holds the level files.
#pragma once

#include <string>

#include "engine/services/http.h"
#include "game/editor/editor.h"

namespace ritmo {

// The request's path on the level server.
inline constexpr const char* upload_path = "/Servers20/AddLevelV2.php";

// The request's two values: the level's name and its file, named under the game's own
// folder name, never by a path of this machine.
QueryList upload_query(const std::string& level_name, const std::string& level_number);

// The message box's first line for a request's outcome; `lenguaje` as the globals hold it.
std::string upload_outcome_line(const AsyncNotice& outcome, double lenguaje);

class obj_shareBtn : public Kind<obj_shareBtn, EditorControl> {
public:
    double asked = 0;   // how many of its requests await their outcome

    void on_pointer_released(int button) override;
    void on_async(const AsyncNotice& notice) override;
    void on_draw() override;
    void fields(FieldVisitor& v) { v.field("asked", asked); }

protected:
    Pin pin() const override { return {1300, 25, true}; }
    int picture() const override;
};

}  // namespace ritmo

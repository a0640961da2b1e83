/*
 * Checks that the profile notice stays empty while saving works and shows its message once saving
 * is known to fail. Each case writes a sound profile, reopens it through a store with a chosen
 * fault, and reads the notice after a frame. A full disk goes unnoticed until a write is tried,
 * which is why it appears both with and without a save.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ScreenFixture.h"
#include "TempDir.h"
#include "platform/Preferences.h"
#include "platform/ui/Text.h"
#include "screens/UIProfileNotice.h"

using namespace shark;
using shark::screenstest::ScreenFixture;

namespace {

class ScreensProfileNotice : public ScreenFixture {
protected:
    // The leftover text makes the empty cases meaningful: the component itself has to clear it.
    Text* Make() {
        GameObject* notice = GameObject::Create("ProfileNotice");
        auto* text = notice->AddComponent<Text>();
        text->SetText("left over from the scene file");
        notice->AddComponent<UIProfileNotice>()->Message = "PROGRESS WILL NOT BE SAVED";
        return text;
    }
    // Uses a temporary store without a fault, so the profile exists before a faulty store opens
    // it.
    void WriteProfile() { SqlitePreferenceStore(_dir.Path()).SetInt("Coins", 250); }

    TempDir _dir;
};

TEST_F(ScreensProfileNotice, ShowsItsMessageOnlyWhileTheProfileCannotBeSaved) {
    struct Case {
        const char* Name;
        SqlitePreferenceStore::Fault Fault;
        bool WriteFirst;  // the failure shows only when the run tries to save
        const char* Shown;
    };
    const Case cases[] = {
        {"a profile that saves", SqlitePreferenceStore::Fault::None, true, ""},
        {"a read-only folder", SqlitePreferenceStore::Fault::ReadOnlyFolder, false,
         "PROGRESS WILL NOT BE SAVED"},
        {"a full disk, before a save", SqlitePreferenceStore::Fault::WritesFail, false, ""},
        {"a full disk, after a save", SqlitePreferenceStore::Fault::WritesFail, true,
         "PROGRESS WILL NOT BE SAVED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteProfile();
        Preferences::Use(std::make_unique<SqlitePreferenceStore>(_dir.Path(), c.Fault));
        Text* text = Make();
        Frames(1);
        if (c.WriteFirst) {
            Preferences::Store().SetInt("Coins", 300);
            Frames(1);
        }
        EXPECT_EQ(text->GetText(), c.Shown);
        // Each case builds its own notice, so the old one goes before the next store is put in
        // use.
        Object::Destroy(&text->GetGameObject());
        Frames(1);
    }
}

}  // namespace

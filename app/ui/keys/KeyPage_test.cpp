#include "app/ui/keys/KeyPage.h"

#include <gtest/gtest.h>

#include "app/macros/KeyAssignmentEncoding.h"
#include "app/store/ConfigStore.h"
#include "app/store/StoreTestSupport.h"
#include "app/ui/CUIMessageBox.h"
#include "app/ui/KeyboardDlg.h"
#include "platform/hid/FakeHidBackend.h"
#include "uilib/controls/MText.h"
#include "uilib/core/Manager.h"
#include "uilib/keyboard/KeyFuncControl.h"
#include "uilib/keyboard/KeyboardCtrl.h"
#include "uilib/testing/HeadlessUi.h"

namespace tessaro {
namespace {

constexpr uint32_t kKeyA = 65;

// The key page in the main window on the headless window system, over a store
// in a scratch folder, with one key (A) on its picture.
class KeyPageTest : public ::testing::Test {
 protected:
  KeyPageTest()
      : link(std::make_unique<platform::FakeHidBackend>(clock), clock), commands(link, clock) {
    EXPECT_TRUE(store.Open(folder.Path(), "Test"));
    dlg = std::make_unique<KeyboardDlg>(link, commands, store, clock, nullptr);
    dlg->OpenWindow("Tessaro", tumi::Manager::GetProgramFolder());
    picture = dynamic_cast<tumi::KeyboardCtrl*>(dlg->GetControl(KeyPage::kPicture));
    page = dynamic_cast<KeyPage*>(dlg->PageAt(1));
    picture->AddKeyItem("A", "", kKeyA, {0, 0, 40, 40}, "");
    dlg->GetControl(51)->SetVisible(1);
    page->Refresh();
    // Message boxes are answered with OK and their texts kept.
    ui.System().SetIdleHandler([this] {
      for (platform::WindowId window : ui.System().AllWindows()) {
        if (ui.System().Title(window) != CUIMessageBox::kTitle) continue;
        auto* box = dynamic_cast<tumi::MText*>(ui.System().IsWindow(window) ? FindBoxText(window)
                                                                            : nullptr);
        messages.push_back(box ? box->GetTitle() : "?");
        ui.System().Post(window, platform::msg::kClose, tumi::kResultOK);
      }
      return true;
    });
  }
  ~KeyPageTest() override { dlg->Destroy(); }

  static tumi::MControl* FindBoxText(platform::WindowId window) {
    for (tumi::MWindow* w : tumi::Manager::Windows()) {
      auto* box = dynamic_cast<CUIMessageBox*>(w);
      if (box && box->GetSafeHwnd() == window) return box->GetControl(CUIMessageBox::kMessageText);
    }
    return nullptr;
  }

  // A left click on key A, as the user makes it.
  void ChooseA() {
    const tumi::Rect at = picture->GetRect();
    const platform::Point p{at.left + 20, at.top + 20};
    ui.System().MovePointer(dlg->GetSafeHwnd(), p);
    ui.System().Click(dlg->GetSafeHwnd(), p);
    ui.Pump();
  }

  std::string Marks() const { return picture->DescribeState(); }

  tumi::testing::HeadlessUi ui;
  testing::TempFolder folder;
  platform::FakeClock clock;
  KeyboardLink link;
  KeyboardCommands commands;
  ConfigStore store;
  std::unique_ptr<KeyboardDlg> dlg;
  tumi::KeyboardCtrl* picture = nullptr;
  KeyPage* page = nullptr;
  std::vector<std::string> messages;
};

TEST_F(KeyPageTest, AFailedSaveShowsWhatTheStoreStillHoldsAndSaysSo) {
  ChooseA();
  ASSERT_EQ(page->SelectedKey(), kKeyA);
  ASSERT_TRUE(page->ApplyAssignment(KeyFunctionAssignment(5, 0, 0, "B")));
  EXPECT_NE(Marks().find("65:"), std::string::npos) << Marks();
  EXPECT_NE(Marks().find(":\"B\"]"), std::string::npos) << Marks();

  // Another program's trigger makes every new key row fail.
  testing::SideConnection side(ConfigStore::DatabasePath(folder.Path(), "Test"));
  side.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON t_key_macro_data BEGIN SELECT RAISE(ABORT, 'no'); "
      "END");
  EXPECT_FALSE(page->ApplyAssignment(KeyFunctionAssignment(6, 0, 0, "C")));
  EXPECT_NE(Marks().find("65:"), std::string::npos) << Marks();
  EXPECT_NE(Marks().find(":\"B\"]"), std::string::npos) << Marks();
  KeyAssignment held;
  ASSERT_TRUE(store.GetKeyAssignment(page->CurrentProfile(), 0, kKeyA, held));
  EXPECT_EQ(held.macro_value, 5);
  // The user is told.
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(KeyPageTest, AFunctionPickedWithoutAChosenKeyIsRefusedWithANotice) {
  auto* grid = dynamic_cast<tumi::KeyFuncControl*>(dlg->GetControl(KeyPage::kFunctions));
  ASSERT_NE(grid, nullptr);
  const tumi::Rect button = grid->GetItem(30).rect;
  const platform::Point p{grid->GetRect().left + (button.left + button.right) / 2,
                          grid->GetRect().top + (button.top + button.bottom) / 2};
  ui.System().MovePointer(dlg->GetSafeHwnd(), p);
  ui.System().Click(dlg->GetSafeHwnd(), p);
  ui.Pump();
  EXPECT_EQ(messages.size(), 1u);
  std::vector<KeyAssignment> rows;
  store.LoadKeyAssignments(page->CurrentProfile(), 0, rows);
  EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace tessaro

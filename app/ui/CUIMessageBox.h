#pragma once
// The program's skinned message and confirmation box: a title, a message and
// either one OK button (type 0) or OK and Cancel (other types). A message
// with line breaks is shown on several lines, wrapped to the box. Texts made
// from the language follow a language change while the box is open.
#include <functional>
#include <string>

#include "app/ui/RelabelledDialog.h"
#include "uilib/core/MDialog.h"

namespace tessaro {

class CUIMessageBox final : public tumi::MDialog, public RelabelledDialog {
 public:
  static constexpr int kWidth = 380;
  static constexpr int kHeight = 200;
  static constexpr const char* kTitle = "MessageBox";
  static constexpr const char* kBackground = "bk_prompt.png";
  static constexpr int kBackgroundCorner = 30;
  enum Control : unsigned {
    kTitleText = 31,
    kMessageText = 32,
    kOkButton = 33,
    kCancelButton = 34
  };
  // Button texts.
  static constexpr int kTextOkAlone = 20;
  static constexpr int kTextOk = 23;
  static constexpr int kTextCancel = 25;

  // Texts that read the current language each time they are shown.
  using Text = std::function<std::string()>;

  void SetTitle(const std::string& title) {
    title_ = [title] { return title; };
  }
  void SetText(const std::string& text) {
    text_ = [text] { return text; };
  }
  void SetTitle(Text title) { title_ = std::move(title); }
  void SetText(Text text) { text_ = std::move(text); }
  void SetType(int type) { type_ = type; }
  int Type() const { return type_; }

  void InitUI(const tumi::Rect& client) override;
  int OnInitDialog() override;
  long OnMessage(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) override;
  void Relabel() override;

 private:
  Text title_;
  Text text_;
  int type_ = 0;
};

// Shows a message box modally over the parent: 1 when OK was pressed, 2 for
// Cancel. A box closed from outside ends with the close's own result, which
// the close-popups step makes 2, so callers never take it for a yes.
unsigned ShowMessageBox(tumi::WindowId parent, const std::string& title, const std::string& text,
                        int type, int width = CUIMessageBox::kWidth,
                        int height = CUIMessageBox::kHeight);
// The same with texts of the language (a key, or a text made from keys),
// which change with the language while the box is open.
unsigned ShowMessageBox(tumi::WindowId parent, CUIMessageBox::Text title, CUIMessageBox::Text text,
                        int type, int width = CUIMessageBox::kWidth,
                        int height = CUIMessageBox::kHeight);
unsigned ShowMessageBox(tumi::WindowId parent, int title_key, int text_key, int type);

}  // namespace tessaro

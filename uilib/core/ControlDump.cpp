#include "uilib/core/ControlDump.h"

#include <vector>

#include "uilib/core/MControl.h"
#include "uilib/core/MControlFont.h"
#include "uilib/core/MDialog.h"
#include "uilib/core/MPopupWnd.h"
#include "uilib/core/Manager.h"

namespace tumi {

namespace {

bool ShownWithParents(const MControl& control) {
  for (const MControl* c = &control; c; c = dynamic_cast<const MControl*>(c->GetParantObject())) {
    if (!c->IsVisible()) return false;
  }
  return true;
}

void DumpControl(std::FILE* out, std::string_view prefix, MControl& control) {
  const Rect& r = control.GetRect();
  const auto* titled = dynamic_cast<const MControlFont*>(&control);
  const std::string title = titled ? titled->GetTitle() : std::string();
  const std::string state = control.DescribeState();
  std::fprintf(out, "%.*s control %u %s %d,%d,%d,%d shown=%d enabled=%d text=%s%s%s\n",
               static_cast<int>(prefix.size()), prefix.data(), control.GetControlID(),
               control.GetClassNameW(), r.left, r.top, r.right, r.bottom,
               ShownWithParents(control) ? 1 : 0, control.IsEnabled() ? 1 : 0,
               QuoteForDump(title).c_str(), state.empty() ? "" : " ", state.c_str());
  for (MControl* child : control.ChildrenSnapshot()) DumpControl(out, prefix, *child);
}

}  // namespace

std::string QuoteForDump(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

void DumpWindows(std::FILE* out, std::string_view prefix) {
  for (MWindow* window : Manager::Windows()) {
    // Dialogs and popups (menus) both hold controls.
    PaintManager* manager = nullptr;
    if (auto* dialog = dynamic_cast<MDialog*>(window)) manager = &dialog->GetPaintManager();
    if (auto* popup = dynamic_cast<MPopupWnd*>(window)) manager = &popup->GetPaintManager();
    if (!manager || window->GetSafeHwnd() == platform::kNoWindow) continue;
    const Rect r = window->GetWindowRect();
    std::fprintf(out, "%.*s window %s %d,%d,%d,%d shown=%d\n", static_cast<int>(prefix.size()),
                 prefix.data(), QuoteForDump(window->GetWindowTextW()).c_str(), r.left, r.top,
                 r.right, r.bottom, window->IsWindowVisible() ? 1 : 0);
    PaintManager& pm = *manager;
    for (MControl* area : pm.AreasSnapshot()) DumpControl(out, prefix, *area);
    for (MControl* control : pm.ControlsSnapshot()) DumpControl(out, prefix, *control);
  }
  std::fflush(out);
}

}  // namespace tumi

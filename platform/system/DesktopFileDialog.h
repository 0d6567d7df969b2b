#pragma once
// The desktop's file dialogs as the program uses them: the file chooser
// portal, and zenity where the desktop has no portal.
#include "platform/system/FallbackFileDialog.h"
#include "platform/system/PortalFileDialog.h"
#include "platform/system/ZenityFileDialog.h"

namespace platform {

class DesktopFileDialog final : public FileDialog {
 public:
  FileDialogResult ChooseOpen(const FileDialogOptions& options) override {
    return either_.ChooseOpen(options);
  }
  FileDialogResult ChooseSave(const FileDialogOptions& options) override {
    return either_.ChooseSave(options);
  }

 private:
  PortalFileDialog portal_;
  ZenityFileDialog zenity_;
  FallbackFileDialog either_{portal_, zenity_};
};

}  // namespace platform

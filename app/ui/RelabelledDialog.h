#pragma once
// A dialog whose texts follow the language while it is open. Each one is
// listed from construction to destruction, so that a language change reaches
// every message box and dialog on screen, not only the main window. UI thread
// only.
namespace tessaro {

class RelabelledDialog {
 public:
  RelabelledDialog();
  virtual ~RelabelledDialog();
  RelabelledDialog(const RelabelledDialog&) = delete;
  RelabelledDialog& operator=(const RelabelledDialog&) = delete;

  // Every text again from the current language.
  virtual void Relabel() = 0;

  // Relabels every dialog that exists now.
  static void RelabelAll();
};

}  // namespace tessaro

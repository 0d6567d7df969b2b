#include "app/ui/RelabelledDialog.h"

#include <algorithm>
#include <vector>

namespace tessaro {
namespace {

std::vector<RelabelledDialog*>& OpenDialogs() {
  static std::vector<RelabelledDialog*> dialogs;
  return dialogs;
}

}  // namespace

RelabelledDialog::RelabelledDialog() {
  OpenDialogs().push_back(this);
}

RelabelledDialog::~RelabelledDialog() {
  auto& dialogs = OpenDialogs();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

void RelabelledDialog::RelabelAll() {
  // A copy: relabelling never opens or closes a dialog, but stays safe if it did.
  const std::vector<RelabelledDialog*> dialogs = OpenDialogs();
  for (RelabelledDialog* dialog : dialogs) dialog->Relabel();
}

}  // namespace tessaro

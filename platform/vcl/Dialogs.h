#pragma once
// The Open dialog and the simple message box.
#include "platform/vcl/Classes.h"
#include <memory>
#include <set>
#include <string>


class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    enum class Option { ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing };
    std::set<Option> Options;
    // The chosen path (the first one when several are chosen), byte for byte as the file system has it.
    std::string FileName;

    // Runs the dialog modally; true when the user chose, false when cancelled.
    bool Execute();

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;

private:
    class NamesAsTheyStand;
    std::unique_ptr<NamesAsTheyStand> dialog_; // kept for the whole run: it remembers its folder
    class OfferedName;
    OfferedName* offeredName_ = nullptr; // owned by the dialog's name field
};

// A modal box centred on the screen: the application title as caption, no icon, one OK button.
void ShowMessage(const std::string& text);

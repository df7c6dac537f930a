#pragma once
// The list box and its list of strings.
#include "platform/vcl/Controls.h"
#include <string>
#include <vector>

class QListWidget;

// The list box's items: texts kept byte for byte, shown through the list widget as file paths
// (FileNameText.h).
class TStrings {
public:
    explicit TStrings(QListWidget& view) : view_(view) {}

    int Count() const { return static_cast<int>(items_.size()); }
    // Appends at the end; raises EStringListError when the list cannot grow.
    int Add(const std::string& text);
    // Raises EListError for an index outside the list.
    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }

private:
    QListWidget& view_;
    std::vector<std::string> items_;
};

class TListBox : public TControl {
public:
    explicit TListBox(TComponent* AOwner);

    TStrings& Items() { return items_; }
    // The selected entry, or -1 when none is.
    int ItemIndex() const;
    TNotifyEvent OnDblClick;

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;
    void ChangeScale(int M, int D) override;

private:
    class View;
    View* view_;
    TStrings items_;
};

#pragma once
// The menu bar and its items.
#include "platform/vcl/Classes.h"
#include <QMenuBar>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class TImageList;
class TMainMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    QAction* Action() const { return action_.get(); }
    int ImageIndex = -1;
    TNotifyEvent OnClick;

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;
    bool AcceptChild(TComponent* child) override;
    void Loaded() override;

private:
    friend class TMainMenu;
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> subMenu_;
    TMainMenu* menu_ = nullptr;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    // The Qt menu bar; a form that takes it as its menu owns it from then on.
    QMenuBar* Bar() const { return bar_; }
    TImageList* Images = nullptr;

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;
    bool AcceptChild(TComponent* child) override;

private:
    QPointer<QMenuBar> bar_;
};

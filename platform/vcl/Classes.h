#pragma once
// Objects, components and their ownership tree.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class PropertyValue;
class TReader;

// A component is owned by another component and destroys what it owns, newest first.
// Deleting a component directly also takes it off its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index).get(); }
    TComponent* FindComponent(const std::string& name) const;

    // Applies one property of the window description; false means the class has no such property.
    virtual bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader);
    // Takes a component nested under this one in the description; false means it cannot hold it.
    virtual bool AcceptChild(TComponent* child);
    // Runs once the whole description has been read and every reference resolved.
    virtual void Loaded() {}

protected:
    // For owners that must outlive their components' teardown (a form and its window).
    void DestroyComponents();

private:
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> components_;

    void Forget(TComponent* component);
};

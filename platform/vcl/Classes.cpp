/*
 * Keeps the ownership tree: a component enters its owner's list on construction and leaves it on
 * destruction, whichever side starts the teardown.
 */
#include "platform/vcl/Classes.h"

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_)
        owner_->components_.emplace_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_)
        owner_->Forget(this);
}

void TComponent::Forget(TComponent* component)
{
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == component) {
            // The component is already being destroyed, so erasing without release would delete it
            // twice.
            it->release();
            components_.erase(it);
            return;
        }
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
        // Already off the list, so its destructor need not call Forget here.
        last->owner_ = nullptr;
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    for (const auto& c : components_)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

bool TComponent::ReadProperty(const std::string&, const PropertyValue&, TReader&)
{
    return false;
}

bool TComponent::AcceptChild(TComponent*)
{
    return false;
}

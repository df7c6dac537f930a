/*
 * Turns a parsed description into components in one depth-first pass: each object is created,
 * stored in its published field, put into its parent, given its properties and then its children.
 * References to other components are queued during that pass and resolved after it, and Loaded
 * runs last, when everything is linked. A failure while a property is read or a reference resolved
 * is raised again with the component, property and line it belongs to.
 */
#include "platform/vcl/Reader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StandardClasses.h"
#include "platform/vcl/SysUtils.h"
#include <map>

namespace {
std::map<std::string, ComponentFactory>& registered()
{
    // Created at the first call, so classes can be registered during static initialization in
    // whatever order the files run.
    static std::map<std::string, ComponentFactory> table;
    return table;
}

// What descriptions may name: the library's own classes and whatever the program registered.
const std::map<std::string, ComponentFactory>& classes()
{
    // Runs once, at the first lookup. The registration goes through registered(), since calling
    // classes() from inside this initializer would enter it again.
    [[maybe_unused]] static const bool standard = (RegisterStandardClasses(), true);
    return registered();
}

}

void RegisterComponentClass(const std::string& className, ComponentFactory factory)
{
    // A later registration under the same name replaces the earlier one.
    registered()[className] = factory;
}

void TReader::Read(const DescribedObject& description, const std::string& rootClassName)
{
    if (description.className != rootClassName)
        Fail({description.name, {}, description.line}, "Class " + description.className + " is not " + rootClassName);
    root_.Name = description.name;
    ReadProperties(root_, description);
    ReadChildren(root_, description);
    ResolveReferences();
    // Creation order, so a parent is told before its children, and the root form after them all.
    for (TComponent* c : created_)
        c->Loaded();
    root_.Loaded();
}

void TReader::Fail(const Place& place, const std::string& what)
{
    const std::string name = place.property.empty() ? place.component : place.component + "." + place.property;
    throw EReadError("Error reading " + name + " (line " + std::to_string(place.line) + "): " + what);
}

template <class Step>
void TReader::AtPlace(const Place& place, Step step)
{
    try {
        step();
    } catch (const Exception& e) {
        // Whatever its class was, the error leaves as EReadError with its message kept. Exceptions
        // outside the family, such as std::bad_alloc, pass through unchanged.
        Fail(place, e.Message);
    }
}

void TReader::ReadProperties(TComponent& component, const DescribedObject& description)
{
    for (const DescribedProperty& p : description.properties) {
        // Kept in a member because Reference, called from within ReadProperty, copies it into the
        // fixup.
        reading_ = {description.name, p.name, p.line};
        bool known = false;
        AtPlace(reading_, [&] { known = component.ReadProperty(p.name, p.value, *this); });
        if (!known)
            Fail(reading_, "Property " + p.name + " does not exist");
    }
}

void TReader::ReadChildren(TComponent& parent, const DescribedObject& description)
{
    for (const DescribedObject& child : description.children) {
        const Place place{child.name, {}, child.line};
        auto factory = classes().find(child.className);
        if (factory == classes().end())
            Fail(place, "Class " + child.className + " not found");
        // The root form is the owner at every depth; nesting is expressed by AcceptChild alone.
        TComponent* component = factory->second(&root_);
        component->Name = child.name;
        created_.push_back(component);

        const PublishedTable::Field* field = root_.Published().FindField(child.name);
        if (!field)
            Fail(place, "Field " + child.name + " not found in " + description.name);
        if (!field->assign(root_, component))
            Fail(place, "Field " + child.name + " is not of class " + child.className);
        // Has to come before the child's own children are read: a menu item hands on the main menu
        // link it receives here.
        if (!parent.AcceptChild(component))
            Fail(place, description.name + " cannot hold a " + child.className);

        ReadProperties(*component, child);
        ReadChildren(*component, child);
    }
}

TNotifyEvent TReader::Handler(const std::string& methodName) const
{
    const PublishedTable::Method* method = root_.Published().FindMethod(methodName);
    if (!method)
        throw EReadError("Method " + methodName + " not found in " + root_.Name);
    return method->bind(root_);
}

void TReader::Reference(const std::string& componentName, std::function<void(TComponent*)> assign)
{
    fixups_.push_back({reading_, componentName, std::move(assign)});
}

void TReader::ResolveReferences()
{
    for (const Fixup& f : fixups_) {
        TComponent* target = root_.FindComponent(f.componentName);
        if (!target)
            Fail(f.place, "Component " + f.componentName + " not found");
        AtPlace(f.place, [&] { f.assign(target); });
    }
}

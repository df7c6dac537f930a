#include "Reader.h"
#include "Forms.h"
#include "StandardClasses.h"
#include "SysUtils.h"
#include <map>

namespace {
std::map<std::string, ComponentFactory>& registered()
{
    static std::map<std::string, ComponentFactory> table;
    return table;
}

// What descriptions may name: the library's own classes and whatever the program registered.
const std::map<std::string, ComponentFactory>& classes()
{
    [[maybe_unused]] static const bool standard = (RegisterStandardClasses(), true);
    return registered();
}

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw EReadError("Error reading " + where + ": " + what);
}
}

void RegisterComponentClass(const std::string& className, ComponentFactory factory)
{
    registered()[className] = factory;
}

void TReader::Read(const DescribedObject& description, const std::string& rootClassName)
{
    if (description.className != rootClassName)
        Fail(description.name, "Class " + description.className + " is not " + rootClassName);
    root_.Name = description.name;
    ReadProperties(root_, description);
    ReadChildren(root_, description);
    ResolveReferences();
    for (TComponent* c : created_)
        c->Loaded();
    root_.Loaded();
}

void TReader::ReadProperties(TComponent& component, const DescribedObject& description)
{
    for (const DescribedProperty& p : description.properties) {
        const std::string where = description.name + "." + p.name + " (line " + std::to_string(p.line) + ")";
        try {
            if (!component.ReadProperty(p.name, p.value, *this))
                Fail(where, "Property " + p.name + " does not exist");
        } catch (const EReadError& e) {
            if (e.Message.starts_with("Error reading "))
                throw;
            Fail(where, e.Message);
        } catch (const Exception& e) {
            Fail(where, e.Message);
        }
    }
}

void TReader::ReadChildren(TComponent& parent, const DescribedObject& description)
{
    for (const DescribedObject& child : description.children) {
        auto factory = classes().find(child.className);
        if (factory == classes().end())
            Fail(child.name, "Class " + child.className + " not found");
        TComponent* component = factory->second(&root_);
        component->Name = child.name;
        created_.push_back(component);

        const PublishedTable::Field* field = root_.Published().FindField(child.name);
        if (!field)
            Fail(child.name, "Field " + child.name + " not found in " + description.name);
        if (!field->assign(root_, component))
            Fail(child.name, "Field " + child.name + " is not of class " + child.className);
        if (!parent.AcceptChild(component))
            Fail(child.name, description.name + " cannot hold a " + child.className);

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
    fixups_.emplace_back(componentName, std::move(assign));
}

void TReader::ResolveReferences()
{
    for (auto& [name, assign] : fixups_) {
        TComponent* target = root_.FindComponent(name);
        if (!target)
            Fail(root_.Name, "Component " + name + " not found");
        assign(target);
    }
}

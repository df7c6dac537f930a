#pragma once
// Builds a form's components from its window description.
#include "Classes.h"
#include "Description.h"
#include <functional>
#include <string>
#include <vector>

class TForm;

using ComponentFactory = TComponent* (*)(TComponent* owner);

// The classes a description may name.
void RegisterComponentClass(const std::string& className, ComponentFactory factory);

template <class C>
void RegisterComponentClass(const std::string& className)
{
    RegisterComponentClass(className, [](TComponent* owner) -> TComponent* { return new C(owner); });
}

class TReader {
public:
    explicit TReader(TForm& root) : root_(root) {}

    // Reads the description into the root form; every failure raises EReadError naming what failed.
    void Read(const DescribedObject& description, const std::string& rootClassName);

    // For properties: the root form's handler of that name, or a read error.
    TNotifyEvent Handler(const std::string& methodName) const;
    // For properties naming another component, which may be listed later: resolved once all are read.
    void Reference(const std::string& componentName, std::function<void(TComponent*)> assign);

private:
    TForm& root_;
    std::vector<std::pair<std::string, std::function<void(TComponent*)>>> fixups_;
    std::vector<TComponent*> created_;

    void ReadProperties(TComponent& component, const DescribedObject& description);
    void ReadChildren(TComponent& parent, const DescribedObject& description);
    void ResolveReferences();
};

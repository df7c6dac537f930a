#pragma once
// Builds a form's components from its window description.
#include "platform/vcl/Classes.h"
#include "platform/vcl/Description.h"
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
    // For properties naming another component, which may be listed later: resolved once all are read,
    // and a failure then is reported at the property that named it.
    void Reference(const std::string& componentName, std::function<void(TComponent*)> assign);

private:
    // Where an object or one of its properties stands in the description: what every error names.
    struct Place {
        std::string component;
        std::string property; // empty for the object itself
        int line = 0;
    };
    struct Fixup {
        Place place;
        std::string componentName;
        std::function<void(TComponent*)> assign;
    };

    TForm& root_;
    Place reading_; // the property being read, for the references it makes
    std::vector<Fixup> fixups_;
    std::vector<TComponent*> created_;

    [[noreturn]] static void Fail(const Place& place, const std::string& what);
    // Runs one step of reading a property; any failure of the family is reported at its place.
    template <class Step>
    static void AtPlace(const Place& place, Step step);

    void ReadProperties(TComponent& component, const DescribedObject& description);
    void ReadChildren(TComponent& parent, const DescribedObject& description);
    void ResolveReferences();
};

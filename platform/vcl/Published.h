/*
 * Hides the concrete form class behind functions that take a plain TForm, so that the reader can
 * fill members and bind handlers of a form type it does not know. A Builder gathers the entries in
 * one chain of calls on a temporary and then converts to the finished table.
 */
#pragma once
// A form's published fields and handlers, listed by name so a window description can bind to them.
#include "platform/vcl/Classes.h"
#include <string>
#include <vector>

class TForm;

class PublishedTable {
public:
    struct Field {
        std::string name;
        std::function<bool(TForm&, TComponent*)> assign; // false when the component has the wrong class
    };
    struct Method {
        std::string name;
        std::function<TNotifyEvent(TForm&)> bind;
    };

    const Field* FindField(const std::string& name) const;
    const Method* FindMethod(const std::string& name) const;
    const std::vector<Field>& Fields() const { return fields_; }

    template <class Form>
    struct Builder;

private:
    std::vector<Field> fields_;
    std::vector<Method> methods_;
};

template <class Form>
struct PublishedTable::Builder {
    PublishedTable table;

    template <class C>
    Builder&& Field(std::string name, C* Form::*field) &&
    {
        table.fields_.push_back({std::move(name), [field](TForm& f, TComponent* c) {
                                     auto* typed = dynamic_cast<C*>(c);
                                     // The cast is unchecked, so the table must be used only with
                                     // a form of class Form. On a wrong component class the field
                                     // becomes null and the result is false.
                                     static_cast<Form&>(f).*field = typed;
                                     return typed != nullptr;
                                 }});
        return std::move(*this);
    }

    Builder&& Method(std::string name, void (Form::*method)(TObject*)) &&
    {
        table.methods_.push_back({std::move(name), [method](TForm& f) -> TNotifyEvent {
                                      Form* form = &static_cast<Form&>(f);
                                      // The handler keeps a plain pointer to the form and must not
                                      // be called once the form is gone.
                                      return [form, method](TObject* sender) { (form->*method)(sender); };
                                  }});
        return std::move(*this);
    }

    operator PublishedTable() && { return std::move(table); }
};

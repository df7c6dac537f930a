/*
 * Searches the entries in listing order by exact, case-sensitive name; the first match wins and
 * null means there is none.
 */
#include "platform/vcl/Published.h"

const PublishedTable::Field* PublishedTable::FindField(const std::string& name) const
{
    for (const Field& f : fields_)
        if (f.name == name)
            return &f;
    return nullptr;
}

const PublishedTable::Method* PublishedTable::FindMethod(const std::string& name) const
{
    for (const Method& m : methods_)
        if (m.name == name)
            return &m;
    return nullptr;
}

#pragma once
// Rows written by tests: a row's default fields, the fields a test gives replacing those of the
// same name (in any letter case) and the others added.

#include "platform/db/Database.h"

#include <algorithm>

inline platform::db::FieldValues withFields(platform::db::FieldValues defaults,
                                            const platform::db::FieldValues &fields)
{
    for (const auto &[name, value] : fields) {
        auto it = std::find_if(defaults.begin(), defaults.end(),
                               [&](const auto &d) { return d.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (it != defaults.end())
            it->second = value;
        else
            defaults.append({name, value});
    }
    return defaults;
}

#pragma once

#include "database/Database.h"

#include <exception>
#include <type_traits>

namespace editing {

// Runs `work` in one transaction on the connection: committed when it ends, rolled back when it raises.
// A `work` that returns a bool may also end the transaction without a trace by returning false; that
// value is returned.
template <typename Work> auto atomically(db::Database& database, Work&& work) {
    database.beginTrans();
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Work>, bool>) {
            if (!work()) {
                database.rollback();
                return false;
            }
            database.commitTrans();
            return true;
        } else {
            work();
            database.commitTrans();
        }
    } catch (...) {
        try {
            database.rollback();
        } catch (const std::exception&) {
            // Closing the connection drops the transaction all the same.
        }
        throw;
    }
}

} // namespace editing

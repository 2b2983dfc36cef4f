#pragma once

#include "database/Database.h"

#include <exception>

namespace editing {

// Runs `work` in one transaction on the connection: committed when it ends, rolled back when it raises.
template <typename Work> void atomically(db::Database& database, Work&& work) {
    database.beginTrans();
    try {
        work();
        database.commitTrans();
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

#pragma once

#include <string>

namespace boltwise::auth {

// Who is calling, as proven by a valid access token. Every query on business
// data takes `account_id` from here, never from the request.
struct Caller {
    long long user_id = 0;
    long long account_id = 0;
    std::string session_uuid;
};

} // namespace boltwise::auth

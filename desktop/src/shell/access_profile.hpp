#pragma once

#include "platform/platform.hpp"

#include <set>
#include <string>
#include <string_view>

namespace boltwise::shell {

// Which commands a window's page may invoke. Only pages of the application's own
// origin in the listed windows get anything; a page that navigated elsewhere gets
// nothing.
class AccessProfile {
public:
    AccessProfile(std::string name, std::set<std::string, std::less<>> windows, std::string origin,
                  std::set<std::string, std::less<>> commands);

    [[nodiscard]] bool allows(const platform::Caller& caller, std::string_view command) const;
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    std::string name_;
    std::set<std::string, std::less<>> windows_;
    std::string origin_;
    std::set<std::string, std::less<>> commands_;
};

AccessProfile default_access_profile(std::string origin);

} // namespace boltwise::shell

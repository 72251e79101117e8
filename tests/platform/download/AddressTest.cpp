// The addresses reads resolve to: a web address is libcurl's normal form of
// it, and resolving that again gives it unchanged, so that what is read is
// what was checked.

#include "platform/download/DownloadTarget.h"

#include <gtest/gtest.h>

#include <string>

namespace stacklet::downloadtest {
namespace {

struct AddressCase {
    const char* target;
    const char* base;
    const char* address;
};

TEST(WebAddresses, ResolveToANormalFormThatResolvesToItself)
{
    const AddressCase cases[] = {
        {"http://example.test/a/../b.png", "", "http://example.test/b.png"},
        {"icons/a b.png", "http://example.test/forms/", "http://example.test/forms/icons/a%20b.png"},
        // The relative form leaves a host of "0", which parses again to 0.0.0.0 (found by fuzz_address).
        {"http:/%30", "http://example.test/forms/", "http://0.0.0.0/"},
    };
    for (const AddressCase& c : cases) {
        const Result<download::DownloadTarget> resolved = download::resolveTarget(c.target, c.base);
        ASSERT_TRUE(resolved.ok()) << c.target << ": " << resolved.error();
        EXPECT_EQ(resolved.value().kind, download::TargetKind::Web) << c.target;
        EXPECT_EQ(resolved.value().address, c.address) << c.target;
        const Result<download::DownloadTarget> again = download::resolveTarget(resolved.value().address, "");
        ASSERT_TRUE(again.ok()) << c.target;
        EXPECT_EQ(again.value().address, resolved.value().address) << c.target;
    }
}

// Addresses whose normal form names no host, or no longer parses, are refused
// with a reason rather than read at an address other than the one checked
// (found by fuzz_address). libcurl's versions word the reason differently.
TEST(WebAddresses, ThoseWithoutAStableHostAreRefused)
{
    struct RefusedCase {
        const char* target;
        const char* base;
    };
    const RefusedCase cases[] = {
        {"http:/%7F/30", "http://example.test/forms/"},
        {"http:/%7F/30", ""},
        {"http:/%7fI\xd0\xd1\xcf\xd0%o", ""},
    };
    for (const RefusedCase& c : cases) {
        const Result<download::DownloadTarget> resolved = download::resolveTarget(c.target, c.base);
        ASSERT_FALSE(resolved.ok()) << c.target << " -> " << resolved.value().address;
        const std::string reason = std::string(c.target) + ": ";
        EXPECT_TRUE(resolved.error().starts_with(reason) && resolved.error().size() > reason.size())
            << resolved.error();
    }
}

} // namespace
} // namespace stacklet::downloadtest

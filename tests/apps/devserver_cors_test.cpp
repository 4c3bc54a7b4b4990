// The dev server's API from a page on another port of this machine: requests from a loopback origin
// get that origin allowed (the remote configuration, the analytics post, the promotion replies),
// the preflight of a JSON post is answered, and pages from anywhere else are allowed nothing.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "tests/game/support/dev_server.h"
#include "trickhouse/build_paths.h"  // the content folder (the dev server's sample root)

namespace {

namespace fs = std::filesystem;

struct Served {
    th::test::TempDir dir{"cors"};
    std::unique_ptr<th::test::DevServer> server;
    Served() {
        fs::copy(std::string(TRICKHOUSE_CONTENT_DIR) + "/devserver", dir.path() + "/root", fs::copy_options::recursive);
        dir.write("root/remote_config.json", R"({"hintCost": 1})");
        server = std::make_unique<th::test::DevServer>(dir.path() + "/root");
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server->port());
        c.set_read_timeout(5, 0);
        return c;
    }
};

TEST(DevServerCors, APageOnAnotherLoopbackPortMayUseEveryPartOfTheApi) {
    Served s;
    ASSERT_TRUE(s.server->running());
    auto cli = s.client();
    const std::string origin = "http://127.0.0.1:8080";
    const httplib::Headers from{{"Origin", origin}};

    auto config = cli.Get("/remote-config", from);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(config->get_header_value("Access-Control-Allow-Origin"), origin);
    EXPECT_EQ(config->get_header_value("Vary"), "Origin");

    auto promo = cli.Get("/myAppAd/zibEscapeAdmobFlagCheck?lang=ja", from);
    ASSERT_TRUE(promo);
    EXPECT_EQ(promo->get_header_value("Access-Control-Allow-Origin"), origin);

    // A JSON post is preflighted by the browser: OPTIONS must allow the method and the header.
    auto pre = cli.Options("/analytics", httplib::Headers{{"Origin", origin},
                                                          {"Access-Control-Request-Method", "POST"},
                                                          {"Access-Control-Request-Headers", "content-type"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 204);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), origin);
    EXPECT_NE(pre->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Headers"), "Content-Type");

    auto post = cli.Post("/analytics", from, R"({"install":"i1","events":[{"seq":1,"name":"a"}]})", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 200);
    EXPECT_EQ(post->get_header_value("Access-Control-Allow-Origin"), origin);

    // Error answers carry it too, so the page reads the status instead of a network error.
    auto missing = cli.Get("/remote-config/none", from);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->get_header_value("Access-Control-Allow-Origin"), origin);
}

TEST(DevServerCors, OnlyPagesServedOnThisMachineAreAllowed) {
    Served s;
    ASSERT_TRUE(s.server->running());
    auto cli = s.client();
    const struct {
        const char* origin;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8080", true},    {"http://localhost:5173", true},
        {"http://localhost", true},         {"https://[::1]:3000", true},
        {"http://example.com", false},      {"http://127.0.0.1.example.com", false},
        {"http://localhost:80@example.com", false}, {"http://localhost.example.com:80", false},
        {"null", false},                    {"http://127.0.0.1:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        httplib::Headers h;
        if (*c.origin) h.emplace("Origin", c.origin);
        auto res = cli.Get("/remote-config", h);
        ASSERT_TRUE(res) << c.origin;
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "") << c.origin;
        auto pre = cli.Options("/analytics", h);
        ASSERT_TRUE(pre) << c.origin;
        EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Methods").empty(), !c.allowed) << c.origin;
    }
}

}  // namespace

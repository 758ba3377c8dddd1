/*
 * Loads file URLs through the same WebRequest calls as HTTP and checks what is read and what is
 * refused. The fixture writes its files into a temporary directory, and Fetch sends a request and
 * waits for its result. Refusals show up as a ConnectionError whose text names the reason, and
 * URLs with an unaccepted scheme or form end already inside SendWebRequest.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/net/FileUrl.h"
#include "engine/net/WebRequest.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class FileUrlTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& contents) {
        std::string path = (dir.path() / name).string();
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of this
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    static std::shared_ptr<WebRequest> Fetch(const std::string& url) {
        auto request = WebRequest::Get(url);
        request->SendWebRequest();
        EXPECT_TRUE(request->Wait(20.0)) << url;
        return request;
    }

    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(FileUrlTest, ReadsALocalFileWithEscapesInItsPath) {
    // The explicit length of 12 covers seven bytes of JSON, a zero byte and "tail". Without it the
    // string would end at the zero, and a reader that cuts there would go unnoticed.
    std::string path = Write("my level #1.json", std::string("{\"a\":1}\0tail", 12));
    // %20 is a space and %23 is '#', which unescaped would start the URL's fragment and cut the
    // path short.
    std::string encoded = (dir.path() / "my%20level%20%231.json").string();
    for (const std::string& url : {"file://" + encoded, "file://localhost" + encoded}) {
        auto request = Fetch(url);
        EXPECT_EQ(request->error, "") << url;
        EXPECT_EQ(request->result, WebRequestResult::Success);
        EXPECT_EQ(request->downloadHandler.text(), std::string("{\"a\":1}\0tail", 12));
    }
}

TEST_F(FileUrlTest, RefusesWhatIsNotARegularLocalFile) {
    Write("big.bin", std::string(4096, 'b'));
    std::string fifo = (dir.path() / "pipe").string();
    // Opening a pipe that has no writer normally blocks, so a request that treated it as a file
    // would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string url;
        std::string fragment;
    };
    std::string folder = dir.path().string();
    // /dev/zero has no end, so it must be refused by its type, not by reading it.
    for (const Case& c : {Case{"file://" + folder, "Not a regular file"},
                          Case{"file://" + folder + "/", "Not a regular file"},
                          Case{"file://" + fifo, "Not a regular file"},
                          Case{"file:///dev/zero", "Not a regular file"},
                          Case{"file://" + folder + "/missing.txt", "No such file"},
                          Case{"file://example.com/etc/hostname", "remote host"},
                          Case{"file://" + folder + "/bad%zzescape", "bad escape"}}) {
        auto request = Fetch(c.url);
        EXPECT_EQ(request->result, WebRequestResult::ConnectionError) << c.url;
        EXPECT_NE(request->error.find(c.fragment), std::string::npos)
            << c.url << ": " << request->error;
        EXPECT_TRUE(request->downloadHandler.data.empty()) << c.url;
    }

    auto capped = WebRequest::Get("file://" + folder + "/big.bin");
    // The file has 4096 bytes, so the cap applies to local files as well as to downloads.
    capped->maxResponseBytes = 1000;
    capped->SendWebRequest();
    capped->Wait(20.0);
    EXPECT_NE(capped->error.find("larger than the limit"), std::string::npos) << capped->error;
}

TEST_F(FileUrlTest, OnlyHttpHttpsAndFileUrlsAreAccepted) {
    // Besides foreign schemes, the list has an http URL with one slash missing and one with a raw
    // space in its path.
    for (const char* url : {"ftp://127.0.0.1/file", "javascript:alert(1)", "gopher://x/",
                            "mailto:someone@example.com", "no scheme at all", "",
                            "http:/missing-slash", "http://127.0.0.1/a b"}) {
        auto request = WebRequest::Get(url);
        auto operation = request->SendWebRequest();
        EXPECT_TRUE(operation->isDone) << url;  // refused without touching the network
        EXPECT_EQ(request->result, WebRequestResult::ConnectionError) << url;
        EXPECT_NE(request->error.find("Refused"), std::string::npos)
            << url << ": " << request->error;
    }
    // The scheme is accepted, but a file URL has nothing to post to.
    auto post = WebRequest::Post("file:///tmp/x", "data", "text/plain");
    post->SendWebRequest();
    EXPECT_NE(post->error.find("can only be read"), std::string::npos) << post->error;
    EXPECT_TRUE(log.Contains(LogType::Warning, "Refused URL scheme 'ftp'"));
}

/*
 * Sends real HTTP requests to a server on this machine and checks results, limits, cancelling and
 * delivery. The server starts once for the suite, and its handlers run on its own threads, sharing
 * the gate and the record of uploaded parts with the tests. A sent request is transferred by
 * NetWorker in the background; its result becomes visible on the main thread, through Wait or in a
 * frame of Player. Tests that need a request to stay unfinished use a silent socket or a handler
 * held at the gate, not a slow reply.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "engine/net/NetWorker.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// The bytes run 3, 10, 17 and so on, modulo 256. As 7 is odd, each block of 256 holds every byte
// value once, including zero and those above 127, so a transfer that treats the data as text would
// damage it.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>((i * 7 + 3) & 0xff);
    }
    return bytes;
}

// What the server saw of one multipart part.
struct SeenPart {
    std::string content;
    std::string fileName;
    std::string contentType;
};

class WebRequestTest : public ::testing::Test {
protected:
    // Routes are registered before Start, because from then on the server's threads read them.
    static void SetUpTestSuite() {
        server_ = new nettest::LocalServer();
        httplib::Server& s = server_->server;
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello blockbox", "text/plain");
        });
        s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The test builds the same pattern again and compares it with the download.
            auto bytes = Pattern(70000);
            res.set_content(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                            "application/octet-stream");
        });
        s.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        s.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            // The request header comes back inside a response header, so one exchange tests both
            // directions.
            res.set_header("X-Reply", "echo:" + req.get_header_value("X-Blockbox"));
            res.set_content("ok", "text/plain");
        });
        s.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on server threads while the tests read the map on the main thread, so
            // both sides take this lock.
            std::lock_guard lock(seenMutex_);
            // Without this, parts of an earlier upload would remain and upset the count.
            seenParts_.clear();
            for (const auto& [name, part] : req.files) {
                seenParts_[name] = SeenPart{part.content, part.filename, part.content_type};
            }
            res.set_content(req.is_multipart_form_data() ? "multipart" : "plain", "text/plain");
        });
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            // The server decodes the fields before they are echoed, so the reply shows whether the
            // client's encoding survived the round trip.
            res.set_content(req.get_header_value("Content-Type") + "|" +
                                req.get_param_value("name") + "|" + req.get_param_value("score"),
                            "text/plain");
        });
        s.Get("/redirect/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/text", 302);
        });
        s.Get("/redirect/file", [](const httplib::Request&, httplib::Response& res) {
            // The status and Location are set by hand to point the client away from HTTP.
            res.status = 302;
            res.set_header("Location", "file:///etc/hostname");
        });
        s.Get("/redirect/ftp", [](const httplib::Request&, httplib::Response& res) {
            res.status = 301;
            res.set_header("Location", "ftp://127.0.0.1/secret");
        });
        s.Get("/redirect/loop", [](const httplib::Request&, httplib::Response& res) {
            // It leads back to itself, so only the client's own limit ends the chain.
            res.set_redirect("/redirect/loop", 302);
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 * 1024 * 1024, 'x'), "text/plain");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No Content-Length: only counting the bytes as they come can stop this one.
            res.set_chunked_content_provider("text/plain",
                                             [sent = 0](size_t, httplib::DataSink& sink) mutable {
                                                 std::string chunk(64 * 1024, 'y');
                                                 sink.write(chunk.data(), chunk.size());
                                                 // 32 chunks of 64 KiB make 2 MiB, the same size as
                                                 // /big. The counter lives in the lambda, so it
                                                 // starts at 0 for each response.
                                                 if (++sent == 32) {
                                                     sink.done();
                                                 }
                                                 return true;
                                             });
        });
        s.Get("/held", [](const httplib::Request&, httplib::Response& res) {
            // The reply tells whether the gate opened or its safety time ran out.
            res.set_content(gate_.Pass() ? "released" : "never released", "text/plain");
        });
        s.Get("/together", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(gate_.Meet(kSideBySide) ? "together" : "alone", "text/plain");
        });
        server_->Start();
    }
    static void TearDownTestSuite() {
        // The destructor stops the server and joins its thread, so no handler is left to use the
        // statics afterwards.
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        Player::ResetWorld();
        // The previous test's TearDown left the gate open. It has to be closed and its count
        // zeroed, or handlers would pass straight through.
        gate_.Reset();
    }
    void TearDown() override {
        gate_.Open();  // no handler outlives its test
        Player::ResetWorld();
    }

    static std::string Url(const std::string& path) { return server_->Url(path); }
    // Returns the request it was given, so a test can create, send and wait in one expression. If
    // the wait fails, the test goes on and its later checks fail as well.
    static std::shared_ptr<WebRequest> Fetch(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest();
        EXPECT_TRUE(request->Wait(20.0)) << request->url();
        return request;
    }

    // Handlers of /together block until this many are inside, so the server needs at least as many
    // threads.
    static constexpr int kSideBySide = 8;
    // Static because the route lambdas capture nothing and the server outlives each single fixture
    // object.
    static nettest::LocalServer* server_;
    static nettest::Gate gate_;
    static std::mutex seenMutex_;
    static std::map<std::string, SeenPart> seenParts_;
    testsupport::LogCapture log;
};

nettest::LocalServer* WebRequestTest::server_ = nullptr;
nettest::Gate WebRequestTest::gate_;
std::mutex WebRequestTest::seenMutex_;
std::map<std::string, SeenPart> WebRequestTest::seenParts_;

// Fetches a URL in a coroutine and records in trace how far it got, so a test can tell in which
// frame it resumed.
class Fetcher : public Behaviour {
public:
    std::shared_ptr<WebRequest> request;
    std::vector<std::string> trace;

    // The URL is taken by value, so the coroutine keeps its own copy; a reference to the caller's
    // temporary would dangle once the routine is suspended.
    Coroutine Run(std::string url) {
        request = WebRequest::Get(url);
        trace.push_back("sent");
        // Yielding the operation suspends the routine until the request is done.
        co_yield request->SendWebRequest();
        trace.push_back(request->isDone ? "done:" + request->downloadHandler.text() : "not done");
    }
};

}  // namespace

TEST_F(WebRequestTest, GetsTextAndBytes) {
    auto text = Fetch(WebRequest::Get(Url("/text")));
    EXPECT_EQ(text->result, WebRequestResult::Success);
    EXPECT_EQ(text->error, "");
    EXPECT_EQ(text->responseCode, 200);
    EXPECT_EQ(text->downloadHandler.text(), "hello blockbox");
    // The server sends "Content-Type"; looking up a header ignores case.
    EXPECT_EQ(text->GetResponseHeader("content-type"), "text/plain");
    EXPECT_FLOAT_EQ(text->downloadProgress(), 1.0f);

    auto bytes = Fetch(WebRequest::Get(Url("/bytes")));
    EXPECT_EQ(bytes->error, "");
    EXPECT_EQ(bytes->downloadHandler.data, Pattern(70000));
}

TEST_F(WebRequestTest, SendsHeadersAndReadsResponseHeaders) {
    auto request = WebRequest::Get(Url("/headers"));
    request->SetRequestHeader("X-Blockbox", "level-7");
    EXPECT_EQ(request->GetRequestHeader("x-blockbox"), "level-7");
    Fetch(request);
    EXPECT_EQ(request->GetResponseHeader("X-Reply"), "echo:level-7");
    // Once the request has been sent its headers are fixed, so a late one throws instead of being
    // silently lost.
    EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), std::logic_error);

    auto bad = WebRequest::Get(Url("/headers"));
    // A line break ends a header, so this value would add a second one to the request. It is
    // rejected when set, before anything is sent.
    EXPECT_THROW(bad->SetRequestHeader("X-Split", "a\r\nInjected: 1"), std::invalid_argument);
    EXPECT_THROW(bad->SetRequestHeader("Bad Name", "1"), std::invalid_argument);
}

TEST_F(WebRequestTest, RequestsCarryTheProductsUserAgent) {
    const ProductIdentity saved = Application::product();
    ProductIdentity product = saved;
    product.userAgent = "TinyMaker/2";
    Application::SetProduct(product);
    auto request = Fetch(WebRequest::Get(Url("/agent")));
    // The product is global to the application, so it is put back before the check, ready for the
    // tests that follow.
    Application::SetProduct(saved);
    EXPECT_EQ(request->downloadHandler.text(), "TinyMaker/2");
}

TEST_F(WebRequestTest, PostsMultipartFieldsAndFilesTheServerReadsBack) {
    std::vector<uint8_t> thumbnail = Pattern(5000);
    MultipartForm form;
    form.AddField("title", "My tower");
    // The name has a non-ASCII letter, to check that its bytes arrive unchanged.
    form.AddField("author", "Zoë");
    form.AddFile("thumbnail", thumbnail, "tower.png", "image/png");
    form.AddFile("level", std::string("{\"pieces\":[]}"), "level.json", "application/json");
    auto request = Fetch(WebRequest::Post(Url("/upload"), form));
    // Stops here on failure, because the map could then still hold the parts of another upload.
    ASSERT_EQ(request->error, "");
    EXPECT_EQ(request->downloadHandler.text(), "multipart");

    std::lock_guard lock(seenMutex_);
    // Two fields and two files.
    ASSERT_EQ(seenParts_.size(), 4u);
    EXPECT_EQ(seenParts_["title"].content, "My tower");
    EXPECT_EQ(seenParts_["title"].fileName, "");
    EXPECT_EQ(seenParts_["author"].content, "Zoë");
    EXPECT_EQ(seenParts_["thumbnail"].content, std::string(thumbnail.begin(), thumbnail.end()));
    EXPECT_EQ(seenParts_["thumbnail"].fileName, "tower.png");
    EXPECT_EQ(seenParts_["thumbnail"].contentType, "image/png");
    EXPECT_EQ(seenParts_["level"].content, "{\"pieces\":[]}");
    EXPECT_EQ(seenParts_["level"].fileName, "level.json");
    EXPECT_EQ(seenParts_["level"].contentType, "application/json");
}

TEST_F(WebRequestTest, PostsAFilePartStreamedFromDisk) {
    testsupport::TempDataDir dir;
    std::string path = (dir.path() / "replay.mp4").string();
    std::vector<uint8_t> video = Pattern(300000);
    {
        // The inner block closes the stream, so the whole file is on disk before the request reads
        // it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(video.data()), video.size());
    }
    MultipartForm form;
    form.AddFileFromPath("video", path, "", "video/mp4");
    auto request = Fetch(WebRequest::Post(Url("/upload"), form));
    ASSERT_EQ(request->error, "");
    EXPECT_FLOAT_EQ(request->uploadProgress(), 1.0f);
    std::lock_guard lock(seenMutex_);
    // The server sees just the last part of the path as the file name, not the directory.
    EXPECT_EQ(seenParts_["video"].fileName, "replay.mp4");
    EXPECT_EQ(seenParts_["video"].contentType, "video/mp4");
    EXPECT_EQ(seenParts_["video"].content, std::string(video.begin(), video.end()));
}

TEST_F(WebRequestTest, PostsAUrlEncodedFormUntilItCarriesBinaryData) {
    WWWForm form;
    // The '&' would split the field in two if it were not encoded.
    form.AddField("name", "a b&c");
    form.AddField("score", 42);
    auto plain = Fetch(WebRequest::Post(Url("/form"), form));
    EXPECT_EQ(plain->downloadHandler.text(), "application/x-www-form-urlencoded|a b&c|42");

    // Adding binary data to the same form switches its next post from URL encoding to multipart.
    form.AddBinaryData("blob", {1, 2, 3});
    auto multipart = Fetch(WebRequest::Post(Url("/upload"), form));
    EXPECT_EQ(multipart->downloadHandler.text(), "multipart");
    std::lock_guard lock(seenMutex_);
    EXPECT_EQ(seenParts_["blob"].content, std::string("\x01\x02\x03"));
    // The type used when the caller gives none.
    EXPECT_EQ(seenParts_["blob"].contentType, "application/octet-stream");
}

TEST_F(WebRequestTest, AnHttpErrorStatusGivesItsStatusLineAsError) {
    auto request = Fetch(WebRequest::Get(Url("/no/such/page")));
    EXPECT_EQ(request->responseCode, 404);
    // The server did answer, so this is a protocol error and not a network error, and the status
    // code stays readable.
    EXPECT_EQ(request->result, WebRequestResult::ProtocolError);
    EXPECT_TRUE(request->isHttpError());
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->error, "HTTP/1.1 404 Not Found");
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyToHttp) {
    auto followed = Fetch(WebRequest::Get(Url("/redirect/text")));
    EXPECT_EQ(followed->error, "");
    EXPECT_EQ(followed->downloadHandler.text(), "hello blockbox");

    for (const char* path : {"/redirect/file", "/redirect/ftp"}) {
        auto refused = Fetch(WebRequest::Get(Url(path)));
        EXPECT_EQ(refused->result, WebRequestResult::ConnectionError) << path;
        EXPECT_NE(refused->error.find("Redirect refused"), std::string::npos)
            << path << ": " << refused->error;
        // The code of the refused redirect itself is kept: 301 from the ftp route, 302 from the
        // file route.
        EXPECT_EQ(refused->responseCode, std::string(path) == "/redirect/ftp" ? 301 : 302);
        EXPECT_TRUE(refused->downloadHandler.data.empty()) << refused->downloadHandler.text();
    }

    auto loop = Fetch(WebRequest::Get(Url("/redirect/loop")));
    EXPECT_NE(loop->error.find("Too many redirects"), std::string::npos) << loop->error;

    auto notFollowed = WebRequest::Get(Url("/redirect/text"));
    // With a limit of 0 the redirect is not followed, and its own response becomes the result.
    notFollowed->redirectLimit = 0;
    Fetch(notFollowed);
    EXPECT_EQ(notFollowed->responseCode, 302);
}

TEST_F(WebRequestTest, AResponseOverTheCapFailsTheRequest) {
    struct Case {
        const char* path;
        uint64_t cap;
        bool fits;
    };
    // Both bodies are 2 MiB, so a cap of 1 MiB must fail and one of 4 MiB must pass, with and
    // without an announced length.
    for (Case c :
         {Case{"/big", 1024 * 1024, false}, Case{"/big-chunked", 1024 * 1024, false},
          Case{"/big", 4 * 1024 * 1024, true}, Case{"/big-chunked", 4 * 1024 * 1024, true}}) {
        auto request = WebRequest::Get(Url(c.path));
        request->maxResponseBytes = c.cap;
        Fetch(request);
        if (c.fits) {
            EXPECT_EQ(request->error, "") << c.path;
            EXPECT_EQ(request->downloadHandler.data.size(), 2u * 1024 * 1024) << c.path;
        } else {
            EXPECT_EQ(request->result, WebRequestResult::DataProcessingError) << c.path;
            EXPECT_NE(request->error.find("larger than the limit"), std::string::npos)
                << c.path << ": " << request->error;
            // Bytes received before the limit was hit are dropped, so a caller cannot mistake a
            // cut-off body for a complete one.
            EXPECT_TRUE(request->downloadHandler.data.empty()) << c.path;
        }
    }
}

TEST_F(WebRequestTest, AServerThatNeverAnswersTimesOut) {
    // Neither server answers before the test is over, so only the timeout can end these.
    nettest::SilentSocket silent;
    auto request = WebRequest::Get(silent.Url("/level"));
    request->timeout = 0.5;
    Fetch(request);
    EXPECT_EQ(request->result, WebRequestResult::ConnectionError);
    EXPECT_NE(request->error.find("timed out"), std::string::npos) << request->error;

    // A handler that holds the request ends the same way.
    auto held = WebRequest::Get(Url("/held"));
    // Far below the gate's safety time of 20 seconds, so the handler cannot reply first.
    held->timeout = 0.3;
    Fetch(held);
    EXPECT_NE(held->error.find("timed out"), std::string::npos) << held->error;
}

TEST_F(WebRequestTest, AbortEndsARunningRequestAtOnce) {
    nettest::SilentSocket silent;
    auto request = WebRequest::Get(silent.Url("/level"));
    auto operation = request->SendWebRequest();
    EXPECT_FALSE(request->isDone);
    // Abort finishes the request inside the call, so the checks below need no frame in between.
    request->Abort();
    EXPECT_TRUE(request->isDone);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(request->error, "Request aborted");
    // A few frames give the worker's late outcome a chance to arrive; it must not replace the
    // abort error.
    Player::Run(3, 1.0f / 60.0f);
    EXPECT_EQ(request->error, "Request aborted");

    request->Dispose();
    EXPECT_TRUE(request->isDisposed());
    EXPECT_THROW(request->SendWebRequest(), std::logic_error);
}

TEST_F(WebRequestTest, ARoutineResumesInTheFrameThatDeliversTheResult) {
    auto fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Run(Url("/text")));
    // StartCoroutine runs the routine at once up to its first yield.
    EXPECT_EQ(fetcher->trace, std::vector<std::string>{"sent"});
    // Waits for the network part only. Unlike Wait, it does not deliver the result, which leaves
    // that to the frame below.
    ASSERT_TRUE(fetcher->request->WaitUntilTransferred(20.0));
    EXPECT_FALSE(fetcher->request->isDone);  // flips only on the main thread, in a frame
    EXPECT_EQ(fetcher->trace, std::vector<std::string>{"sent"});
    // One step both delivers the result and resumes the routine waiting for it.
    Player::Step(1.0f / 60.0f);
    EXPECT_EQ(fetcher->trace, (std::vector<std::string>{"sent", "done:hello blockbox"}));
    EXPECT_EQ(NetSystem::pendingCount(), 0);
}

TEST_F(WebRequestTest, ManyRequestsRunSideBySide) {
    // Each answer waits until all the requests have reached the server: run one after
    // another, none of them would.
    std::vector<std::shared_ptr<WebRequest>> requests;
    // They are all sent before the first wait; waiting inside this loop would leave the first one
    // stuck at the gate.
    for (int i = 0; i < kSideBySide; ++i) {
        requests.push_back(WebRequest::Get(Url("/together")));
        requests.back()->SendWebRequest();
    }
    for (auto& request : requests) {
        // Longer than the gate's safety time, so a failure shows up as the reply "alone" and not
        // as a timeout here.
        ASSERT_TRUE(request->Wait(30.0));
        EXPECT_EQ(request->downloadHandler.text(), "together");
    }
}

TEST_F(WebRequestTest, DroppingARunningRequestCancelsIt) {
    nettest::SilentSocket silent;
    // Requests of earlier tests may still be winding down on the worker.
    ASSERT_TRUE(NetWorker::Get().WaitUntilActiveAtMost(0, 20.0));
    const int before = 0;
    {
        // The block holds the only reference the test has, so leaving it drops the request while
        // it is still running.
        auto request = WebRequest::Get(silent.Url("/level"));
        request->SendWebRequest();
        // The request counts as active as soon as it is sent, so there is something to cancel when
        // the block ends.
        EXPECT_EQ(NetWorker::Get().activeCount(), before + 1);
    }
    // The silent server would hold it for the whole 30 s timeout.
    EXPECT_TRUE(NetWorker::Get().WaitUntilActiveAtMost(before, 20.0));
    EXPECT_EQ(NetWorker::Get().activeCount(), before);
    // The worker has let go already; these frames let the main-thread side clear its entry too.
    Player::Run(2, 1.0f / 60.0f);
    EXPECT_EQ(NetSystem::pendingCount(), 0);
}

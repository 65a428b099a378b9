/*
 * Drives the HTTP file downloader against a local test server and checks its result, error code
 * and message, the order of its callbacks and what it leaves on disk. A Download pairs the
 * downloader with a thread object whose terminated flag the downloader polls. It records each
 * callback as a short string, so a test can compare the whole sequence at once. The cases cover a
 * followed redirect, an error status, a non-HTTP scheme, a body with no length, a body streamed
 * through a temporary file, a short or stopped transfer, an empty body and a folder that does not
 * exist.
 */
#include "output/HTTPGet.h"

#include "core/UGlobalThreads.h"
#include "platform/AtomicFile.h"
#include "tests/output/OutputTestSupport.h"
#include "tests/output/TestHttpServer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::TestHttpServer;

// A thread object that is never started: its terminated flag is the downloader's stop test.
class IdleThread : public TMyThread {
protected:
    void Execute() override {}
};

// Each callback appends one string, so events lists in call order what the last download reported:
// "size N" is the value handed to OnFileSize and "read N" is the running byte count.
struct Download {
    IdleThread thread;
    THTTPGetFile getter;
    std::vector<std::string> events;

    Download()
    {
        getter.Thread = &thread;
        getter.OnOpen = [this] { events.push_back("open"); };
        getter.OnConnected = [this] { events.push_back("connected"); };
        getter.OnFileSize = [this](int32_t Size) { events.push_back("size " + std::to_string(Size)); };
        getter.OnProgress = [this](int32_t Read) { events.push_back("read " + std::to_string(Read)); };
    }

    // Clears the log first so that events holds only this call's callbacks, because one getter is
    // reused across several downloads.
    bool get(const std::string &Url, const std::string &File)
    {
        events.clear();
        getter.URL = Url;
        getter.FileName = File;
        return getter.GetFile();
    }
};

const std::string Step2 = "Nie mogę pobrać pliku.";
const std::string Step3 = "Nie mogę pobrać informacji o pliku.";
const std::string Step5 = "Wystąpił błąd podczas transferu pliku";

} // namespace

TEST(HTTPGetFile, FetchesTheHistoryThenRefusesAnErrorPageWithTheSameObject)
{
    TestHttpServer server;
    const std::string history = testsupport::readFile(testsupport::HistoryFile());
    server.serveFile("/lotto.txt", history);
    server.serveRedirect("/moved", "/lotto.txt");
    const auto dir = testsupport::makeTempDir("http-");
    Download d;

    // /moved redirects to /lotto.txt, so success here shows the redirect was followed and the
    // saved file matches the served history byte for byte.
    ASSERT_TRUE(d.get(server.url("/moved"), (dir / "3").string())) << d.getter.Error.Code;
    EXPECT_EQ(d.getter.Error.Code, 0);
    EXPECT_EQ(testsupport::readFile(dir / "3"), history);
    ASSERT_GE(d.events.size(), 4u);
    EXPECT_EQ(d.events[0], "open");
    EXPECT_EQ(d.events[1], "connected");
    // The size event is one more than the body length: for a 1000-byte history the test expects
    // "size 1001", and the empty body later gives "size 1".
    EXPECT_EQ(d.events[2], "size " + std::to_string(history.size() + 1));
    EXPECT_EQ(d.events.back(), "read " + std::to_string(history.size()));
    int last = 0;
    // Progress events start at index 3. Each count must grow, by at most 16384 bytes per event,
    // and the last must equal the body length.
    for (size_t i = 3; i < d.events.size(); ++i) {
        const int read = std::stoi(d.events[i].substr(5));
        EXPECT_GT(read, last);
        EXPECT_LE(read - last, 16384);
        last = read;
    }
    const std::string request = server.requests().back();
    EXPECT_NE(request.find("Cache-Control: no-cache"), std::string::npos);
    EXPECT_NE(request.find("Pragma: no-cache"), std::string::npos);
    // The request must ask for no cached copy and must not offer to accept a compressed body.
    EXPECT_EQ(request.find("Accept-Encoding"), std::string::npos);

    server.serveStatus("/missing", 404, "<html>no such page</html>");
    // A 404 fails at step 2 straight after OnOpen, with no connected or size event and no file
    // written.
    EXPECT_FALSE(d.get(server.url("/missing"), (dir / "4").string()));
    EXPECT_EQ(d.getter.Error.Code, 2);
    EXPECT_EQ(d.getter.Error.Msg, Step2);
    EXPECT_EQ(d.events, std::vector<std::string>{"open"});
    EXPECT_FALSE(std::filesystem::exists(dir / "4"));

    EXPECT_FALSE(d.get("ftp://127.0.0.1/lotto.txt", (dir / "5").string()));
    EXPECT_EQ(d.getter.Error.Code, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "5"));
}

TEST(HTTPGetFile, AMissingLengthFailsStepThree)
{
    TestHttpServer server;
    server.serveWithoutLength("/nolength", "1. 01.01.2019 1,2,3,4,5,6\r\n");
    const auto dir = testsupport::makeTempDir("http-");
    Download d;

    EXPECT_FALSE(d.get(server.url("/nolength"), (dir / "1").string()));
    EXPECT_EQ(d.getter.Error.Code, 3);
    EXPECT_EQ(d.getter.Error.Msg, Step3);
    // With no length the download stops after connecting, before any size or progress event.
    EXPECT_EQ(d.events, (std::vector<std::string>{"open", "connected"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "1"));
}

// The body goes to a temporary file as it comes and takes the file's name only whole: a short body, a
// stop half way, leave nothing in the folder.
TEST(HTTPGetFile, TheBodyIsWrittenAsItComesAndOnlyAWholeOneIsKept)
{
    TestHttpServer server;
    // The body is 3 MiB, so the check at 1 MiB fires well before the end. Each byte is computed
    // from its index, so the content varies through the file.
    std::string body(3 * 1024 * 1024, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>((i * 2654435761u) >> 13);
    server.serveFile("/big", body);
    server.serveTruncated("/short", std::string(500, 'x'), 1000);
    server.serveStalling("/slow", std::string(3000, 'y'), 6000);
    const auto dir = testsupport::makeTempDir("http-");
    const auto entries = [&dir] {
        std::vector<std::pair<std::string, uintmax_t>> found;
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            found.emplace_back(entry.path().filename().string(), entry.file_size());
        return found;
    };
    Download d;
    // Half way: what came is in a temporary file of the folder, nothing under the file's name.
    std::vector<std::string> halfWay;
    d.getter.OnProgress = [&](int32_t Read) {
        // Only the first event at or past 1 MiB is checked; later events return at once because
        // halfWay is no longer empty.
        if (Read < 1024 * 1024 || !halfWay.empty())
            return;
        const auto found = entries();
        // "streamed" needs exactly one file in the folder, with a temporary name and exactly Read
        // bytes. That means the body is written as it arrives and nothing exists yet under the
        // target name.
        halfWay.push_back(found.size() == 1 && platform::isTemporaryFileName(found[0].first) &&
                                  found[0].second == static_cast<uintmax_t>(Read)
                              ? "streamed"
                              : "held");
    };
    ASSERT_TRUE(d.get(server.url("/big"), (dir / "1").string())) << d.getter.Error.Code;
    EXPECT_EQ(halfWay, std::vector<std::string>{"streamed"});
    EXPECT_TRUE(testsupport::readFile(dir / "1") == body);
    std::filesystem::remove(dir / "1");

    d.getter.OnProgress = {};
    EXPECT_FALSE(d.get(server.url("/short"), (dir / "2").string()));
    EXPECT_EQ(d.getter.Error.Code, 5);
    EXPECT_EQ(d.getter.Error.Msg, Step5);
    // Only 500 bytes arrive, so the transfer fails at step 5 and no partial file remains in the
    // folder.
    EXPECT_EQ(d.getter.BytesRead, 500);
    EXPECT_TRUE(entries().empty());

    // Setting the idle thread's terminated flag once 3000 bytes have come makes the downloader
    // abandon the stalled body, which also counts as a step 5 error.
    d.getter.OnProgress = [&d](int32_t Read) {
        if (Read == 3000)
            d.thread.Terminate();
    };
    EXPECT_FALSE(d.get(server.url("/slow"), (dir / "3").string()));
    EXPECT_EQ(d.getter.Error.Code, 5);
    EXPECT_EQ(d.getter.Error.Msg, Step5);
    EXPECT_EQ(d.getter.BytesRead, 3000);
    EXPECT_TRUE(entries().empty());
}

TEST(HTTPGetFile, AnEmptyBodyMakesAnEmptyFileAndAMissingFolderFailsStepFour)
{
    TestHttpServer server;
    server.serveFile("/empty", "");
    const auto dir = testsupport::makeTempDir("http-");
    Download d;

    ASSERT_TRUE(d.get(server.url("/empty"), (dir / "1").string()));
    // An empty body gives no read event but still leaves a zero-length file.
    EXPECT_EQ(d.events, (std::vector<std::string>{"open", "connected", "size 1"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "1"));
    EXPECT_EQ(std::filesystem::file_size(dir / "1"), 0u);

    // The subfolder "no" never exists, so creating the local file fails at step 4.
    EXPECT_FALSE(d.get(server.url("/empty"), (dir / "no" / "1").string()));
    EXPECT_EQ(d.getter.Error.Code, 4);
    EXPECT_EQ(d.getter.Error.Msg, "Wystąpił błąd podczas tworzenia pliku na dysku lokalnym.");
}

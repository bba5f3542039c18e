// platform/desktop/desktop_http.cpp
#include "platform/desktop/desktop_http.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/services/web_address.h"
#include "platform/desktop/curl_library.h"

namespace ritmo {

namespace {

// Answers are never read, but the server is let finish: some stop their work when
// the client goes away. Past this much the rest is not worth waiting for.
constexpr std::size_t answer_limit = 64 * 1024;

// Only ever called once the library is open.
const CurlLibrary& lib() { return *curl_library(); }

struct CurlUrlFree {
    void operator()(CURLU* u) const { lib().url_cleanup(u); }
};
struct CurlEasyFree {
    void operator()(CURL* c) const { lib().easy_cleanup(c); }
};
struct CurlText {
    char* text = nullptr;
    ~CurlText() {
        if (text) lib().free(text);
    }
};

bool has_part(CURLU* url, CURLUPart part) {
    CurlText t;
    return lib().url_get(url, part, &t.text, 0) == CURLUE_OK && t.text && *t.text;
}

// What one request brings back.
struct Answer {
    std::string status;    // the status line, "HTTP/1.1 200 OK"
    std::size_t body = 0;  // bytes of the body so far
};

std::size_t take_header(char* data, std::size_t size, std::size_t count, void* answer) {
    auto& a = *static_cast<Answer*>(answer);
    const std::string_view line(data, size * count);
    // The first line of each answer: a "100 Continue" or a redirect's is replaced by the last.
    if (line.rfind("HTTP/", 0) == 0) a.status = std::string(line.substr(0, line.find_first_of("\r\n")));
    return size * count;
}

std::size_t take_body(char*, std::size_t size, std::size_t count, void* answer) {
    auto& a = *static_cast<Answer*>(answer);
    a.body += size * count;
    return a.body > answer_limit ? 0 : size * count;   // 0 stops the transfer
}

std::string failure_text(CURLcode code, const char* detail) {
    const std::string why = detail && *detail ? detail : lib().easy_strerror(code);
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return "resolve: " + why;
        case CURLE_COULDNT_CONNECT: return "connect: " + why;
        case CURLE_OPERATION_TIMEDOUT: return "timed out: " + why;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE: return "tls: " + why;
        default: return why;
    }
}

// Makes one request; returns "" with the status line filled in, else the reason. With a
// certificate file the server's certificate is checked against it instead of the
// system's; certificates are always checked.
std::string make_request(const std::string& url, const DesktopHttp::Options& o, const std::string& ca_file,
                         std::string& status, CURLcode& code_out) {
    std::string why;
    const CurlLibrary* l = curl_library(&why);
    if (!l) return why;
    std::unique_ptr<CURL, CurlEasyFree> curl(l->easy_init());
    if (!curl) return "cannot start a request";
    CURL* c = curl.get();
    Answer answer;
    char error[CURL_ERROR_SIZE] = {};
    l->easy_setopt(c, CURLOPT_URL, url.c_str());
    // Nothing but http and https, and no redirect to anywhere else.
    l->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    l->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    l->easy_setopt(c, CURLOPT_HTTPGET, 1L);
    l->easy_setopt(c, CURLOPT_USERAGENT, "ritmo");
    l->easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(o.timeout_seconds));
    l->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    l->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca_file.empty()) l->easy_setopt(c, CURLOPT_CAINFO, ca_file.c_str());
    // No signals from a worker thread: a name look-up times out without SIGALRM.
    l->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    l->easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    l->easy_setopt(c, CURLOPT_HEADERFUNCTION, take_header);
    l->easy_setopt(c, CURLOPT_HEADERDATA, &answer);
    l->easy_setopt(c, CURLOPT_WRITEFUNCTION, take_body);
    l->easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    const CURLcode code = l->easy_perform(c);
    code_out = code;
    const bool cut_short = code == CURLE_WRITE_ERROR && answer.body > answer_limit;
    if (code != CURLE_OK && !cut_short) return failure_text(code, error);
    status = answer.status.empty() ? "no answer" : printable_address(answer.status);
    return {};
}

}  // namespace

std::string request_address_problem(std::string_view url) {
    if (!is_web_address(url)) return "not an http or https address";
    std::string why;
    const CurlLibrary* l = curl_library(&why);
    if (!l) return why;
    std::unique_ptr<CURLU, CurlUrlFree> parsed(l->url());
    if (!parsed) return "cannot read the address";
    if (CURLUcode e = l->url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0); e != CURLUE_OK)
        return std::string("bad address: ") + l->url_strerror(e);
    // A user name and password would go to the server with the request, and over plain
    // http in the clear.
    if (has_part(parsed.get(), CURLUPART_USER) || has_part(parsed.get(), CURLUPART_PASSWORD) ||
        has_part(parsed.get(), CURLUPART_OPTIONS))
        return "user names in addresses are not supported";
    CurlText port;
    if (l->url_get(parsed.get(), CURLUPART_PORT, &port.text, 0) == CURLUE_OK && port.text &&
        std::string_view(port.text) == "0")
        return "bad port";
    return {};
}

std::unique_ptr<HttpService> make_desktop_http(const DesktopHttp::Options& options) {
    return std::make_unique<DesktopHttp>(options);
}

DesktopHttp::DesktopHttp(Options options) : options_(std::move(options)) {
    worker_ = std::thread([this] { run(); });
}

DesktopHttp::~DesktopHttp() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_changed_.notify_all();
    worker_.join();
}

void DesktopHttp::note(std::string line) {
    std::fprintf(stderr, "ritmo: http: %s\n", line.c_str());
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(line));
}

int DesktopHttp::get(std::string base_address, std::string path, QueryList query) {
    std::string url = build_url(base_address, path, query);
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        id = next_id_++;
        urls_.push_back(printable_address(url));
    }
    log().add("get " + printable_address(url));
    std::string problem = request_address_problem(url);
    // What follows a '#' never reaches the server: the path and the query joined after
    // one would be lost without a word.
    if (problem.empty() && (base_address.find('#') != std::string::npos || path.find('#') != std::string::npos))
        problem = "a '#' in the address would drop the path and the query";
    if (!problem.empty()) {
        note("refused " + printable_address(url) + ": " + problem);
        outcome(Request{id, url}, "refused", problem);
        return id;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Request{id, std::move(url)});
    }
    work_changed_.notify_all();
    return id;
}

void DesktopHttp::outcome(const Request& r, std::string status, std::string result) {
    std::lock_guard lock(mutex_);
    notices_.push_back(AsyncNotice{"http", std::to_string(r.id), std::move(status), std::move(result)});
}

std::vector<AsyncNotice> DesktopHttp::take_notices() {
    if (options_.wait_for_outcomes) wait_until_idle();
    std::vector<AsyncNotice> taken;
    std::vector<std::string> urls;
    {
        std::lock_guard lock(mutex_);
        taken.swap(notices_);
        urls = urls_;
    }
    // Written here, on the game's thread, so each outcome carries the step it reached the game in.
    for (const AsyncNotice& n : taken) {
        const std::size_t i = static_cast<std::size_t>(std::stoi(n.id)) - 1;
        log().add(n.status + " " + (i < urls.size() ? urls[i] : std::string()) + ": " + n.result);
    }
    return taken;
}

void DesktopHttp::wait_until_idle() {
    std::unique_lock lock(mutex_);
    work_changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::vector<std::string> DesktopHttp::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void DesktopHttp::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;   // stopping, and everything asked for is done
        Request request = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();

        const std::string& url = request.url;
        std::string status;
        CURLcode code = CURLE_OK;
        std::string failure = make_request(url, options_, {}, status, code);
        // A server whose certificate the system does not know may be one the settings name.
        const bool unknown_certificate = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE;
        if (!failure.empty() && unknown_certificate && !options_.ca_file.empty())
            failure = make_request(url, options_, options_.ca_file, status, code);
        if (failure.empty()) {
            {
                std::lock_guard done(mutex_);
                messages_.push_back("sent " + url + ": " + status);
            }
            outcome(request, "answered", status);
        } else {
            note("failed " + url + ": " + failure);
            const bool refused = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE;
            outcome(request, refused ? "refused" : "failed", failure);
        }

        lock.lock();
        busy_ = false;
        work_changed_.notify_all();
    }
}

}  // namespace ritmo

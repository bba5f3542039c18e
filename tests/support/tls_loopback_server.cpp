/*
 * Answers one HTTPS request from a background thread, with a key and certificate made in the
 * constructor. Certificate file, context and listener are all ready before the thread starts. The
 * thread accepts connections until one brings a request, the stop flag is set or its lifetime runs
 * out. Only the thread writes served_ and finish() reads it after the join, so it needs no lock;
 * the destructor goes through finish() before it closes the listener.
 */
#include "tests/support/tls_loopback_server.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <chrono>

#include <gtest/gtest.h>

namespace ritmo::testing {

namespace {

constexpr int bound_ms = 10000;   // for each read and write of a connection
constexpr int serve_ms = 60000;   // for the server's whole life, when nobody finishes it
// The longest wait before serve() looks at the stop flag again, so with no connection in hand
// finish() returns within about 50 ms.
constexpr int tick_ms = 50;
constexpr long valid_seconds = 24 * 3600;

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
struct ContextFree {
    void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
};
struct SslFree {
    void operator()(SSL* s) const { SSL_free(s); }
};

// The certificate stands as both issuer and subject because it signs itself. X509_add_ext stores a
// copy, so the extension is freed here whether or not it was added.
bool add_extension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// Self-signed for 127.0.0.1, its own trust anchor; each has a serial of its own, so two
// servers' certificates are never taken for one another.
std::unique_ptr<X509, CertFree> make_certificate(EVP_PKEY* key) {
    static std::atomic<long> serial{1};
    std::unique_ptr<X509, CertFree> cert(X509_new());
    if (!cert) return nullptr;
    X509* c = cert.get();
    X509_NAME* name = X509_get_subject_name(c);
    // The chain stops at the first failure, and its order matters. Version numbers count from
    // zero, so 2 means version 3, which extensions need. The issuer is a copy of the subject name
    // and so follows the CN entry; the "hash" identifier is computed from the public key, which
    // must be set by then; the signature covers all the rest and comes last. Validity begins an
    // hour back, so a clock slightly behind still accepts it.
    const bool made =
        X509_set_version(c, 2) == 1 && ASN1_INTEGER_set(X509_get_serialNumber(c), serial++) == 1 &&
        X509_gmtime_adj(X509_getm_notBefore(c), -3600) && X509_gmtime_adj(X509_getm_notAfter(c), valid_seconds) &&
        X509_set_pubkey(c, key) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("ritmo test server (tests only)"), -1, -1,
                                   0) == 1 &&
        X509_set_issuer_name(c, name) == 1 && add_extension(c, NID_basic_constraints, "critical,CA:TRUE") &&
        add_extension(c, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
        add_extension(c, NID_subject_alt_name, "IP:127.0.0.1") &&
        add_extension(c, NID_subject_key_identifier, "hash") && X509_sign(c, key, EVP_sha256()) > 0;
    return made ? std::move(cert) : nullptr;
}

bool write_certificate(X509* cert, const std::string& path) {
    BIO* out = BIO_new_file(path.c_str(), "w");
    if (!out) return false;
    const bool written = PEM_write_bio_X509(out, cert) == 1;
    BIO_free(out);
    return written;
}

}  // namespace

// Defined here so that the header needs no OpenSSL types.
struct TlsLoopbackServer::Tls {
    std::unique_ptr<SSL_CTX, ContextFree> context;
};

TlsLoopbackServer::TlsLoopbackServer(const std::string& certificate_file, std::string answer)
    : tls_(std::make_unique<Tls>()), answer_(std::move(answer)) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertFree> cert = key ? make_certificate(key.get()) : nullptr;
    tls_->context.reset(SSL_CTX_new(TLS_server_method()));
    // The context takes its own references to the certificate and key, so both local owners can
    // release theirs when the constructor ends.
    if (!cert || !tls_->context || !write_certificate(cert.get(), certificate_file) ||
        SSL_CTX_use_certificate(tls_->context.get(), cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(tls_->context.get(), key.get()) != 1) {
        ADD_FAILURE() << "cannot make the test server's certificate";
        return;
    }
    listener_ = listen_on_loopback(port_);
    if (listener_ < 0) return;
    thread_ = std::thread([this] { serve(); });
}

TlsLoopbackServer::~TlsLoopbackServer() {
    finish();
    if (listener_ >= 0) ::close(listener_);
}

// Can be called again: once joined, the thread is no longer joinable, and the same record is
// returned. The destructor relies on this after a test has called it.
TlsLoopbackServer::Served TlsLoopbackServer::finish() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    return served_;
}

void TlsLoopbackServer::serve() {
    // A client gone before the answer is written must not end the test program.
    sigset_t pipe;
    // OpenSSL writes to the socket itself, without the MSG_NOSIGNAL the plain server passes to
    // send, so the signal is blocked instead, in this thread alone.
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(serve_ms);
    while (!stopping_ && Clock::now() < until) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, tick_ms) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        const bool served = serve_connection(client);
        ::close(client);
        // A broken handshake or a connection that sent nothing does not use up the one request.
        if (served) return;
    }
}

// True when a request head came and was answered.
bool TlsLoopbackServer::serve_connection(int client) {
    // The socket blocks, so these timeouts are what bound OpenSSL's reads and writes: 10000 / 1000
    // gives 10 seconds for each, not for the whole exchange.
    timeval bound{bound_ms / 1000, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    std::unique_ptr<SSL, SslFree> ssl(SSL_new(tls_->context.get()));
    // SSL_set_fd does not hand over the descriptor: freeing the SSL object leaves it open, and
    // serve() closes it.
    if (!ssl || SSL_set_fd(ssl.get(), client) != 1 || SSL_accept(ssl.get()) != 1) {
        // OpenSSL's error queue belongs to the thread, so entries left here would still be there
        // for the next connection.
        ERR_clear_error();
        ++served_.broken_handshakes;
        return false;
    }
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        const int n = SSL_read(ssl.get(), buffer, sizeof buffer);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // The handshake did complete, so this is not counted as broken. A head cut short by a timeout
    // or a close is not empty, and is answered and recorded.
    if (head.empty()) return false;
    SSL_write(ssl.get(), answer_.data(), static_cast<int>(answer_.size()));
    // One call sends the closing notice without waiting for the client's own.
    SSL_shutdown(ssl.get());
    ERR_clear_error();
    served_.request = head;
    return true;
}

}  // namespace ritmo::testing

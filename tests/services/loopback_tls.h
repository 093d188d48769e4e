#pragma once
// A world-time service of our own on the loopback: HTTPS with a certificate made for the
// test run by the `openssl` command, answering the time path with whatever the test says.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace casino::testing {

/// Self-signed certificates in a temporary folder, removed at the end.
class TestCertificates {
public:
    TestCertificates() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "casino-tls-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a folder for certificates");
        dir_ = tmpl;
        make("loopback", "127.0.0.1", "IP:127.0.0.1");
        make("stranger", "127.0.0.1", "IP:127.0.0.1");   // same name, but nobody trusts it
        make("elsewhere", "time.example", "DNS:time.example");  // trusted below, for another host
    }
    ~TestCertificates() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string cert(const std::string& name) const { return (dir_ / (name + ".pem")).string(); }
    std::string key(const std::string& name) const { return (dir_ / (name + ".key")).string(); }
    /// One file trusting "loopback" and "elsewhere" (not "stranger").
    std::string trusted() const { return (dir_ / "trusted.pem").string(); }

private:
    void make(const std::string& name, const std::string& cn, const std::string& san) {
        const std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" +
                                cn + " -addext subjectAltName=" + san + " -keyout '" + key(name) + "' -out '" +
                                cert(name) + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
        const std::string append = "cat '" + cert(name) + "' >> '" + trusted() + "'";
        if (name != "stranger" && std::system(append.c_str()) != 0) throw std::runtime_error("cannot write the trust file");
    }
    std::filesystem::path dir_;
};

/// An HTTPS server on 127.0.0.1 with one route, the time path.
class LoopbackTimeServer {
public:
    using Handler = std::function<void(httplib::Response&)>;

    LoopbackTimeServer(const TestCertificates& certs, const std::string& certName)
        : server_(certs.cert(certName).c_str(), certs.key(certName).c_str()) {
        server_.Get("/api/timezone/Etc/UTC", [this](const httplib::Request&, httplib::Response& res) {
            if (handler) handler(res);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot listen on the loopback");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackTimeServer() {
        stopping = true;
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

    Handler handler;
    std::atomic<bool> stopping{false};  ///< slow handlers give up when set

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace casino::testing

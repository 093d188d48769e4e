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
        make("stranger", "127.0.0.1", "IP:127.0.0.1");          // same name, but nobody trusts it
        make("elsewhere", "time.example", "DNS:time.example");  // trusted below, for another host
        makeExpired("expired");                                 // trusted below, for this host, but its days are over
    }
    ~TestCertificates() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string cert(const std::string& name) const { return (dir_ / (name + ".pem")).string(); }
    std::string key(const std::string& name) const { return (dir_ / (name + ".key")).string(); }
    /// One file trusting "loopback", "elsewhere" and "expired" (not "stranger").
    std::string trusted() const { return (dir_ / "trusted.pem").string(); }

private:
    void make(const std::string& name, const std::string& cn, const std::string& san) {
        const std::string cmd =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" + cn +
            " -addext subjectAltName=" + san + " -keyout '" + key(name) + "' -out '" + cert(name) + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
        const std::string append = "cat '" + cert(name) + "' >> '" + trusted() + "'";
        if (name != "stranger" && std::system(append.c_str()) != 0)
            throw std::runtime_error("cannot write the trust file");
    }
    /// A self-signed certificate for 127.0.0.1 valid only in January 2020 (`openssl req`
    /// cannot date one in the past; `openssl ca` can, from a throwaway configuration).
    void makeExpired(const std::string& name) {
        const std::string d = dir_.string();
        const std::string conf = d + "/ca.cnf";
        const std::string setup = "cd '" + d + "' && touch index.txt && echo 01 > serial && printf '" +
                                  "[ca]\\ndefault_ca = CA_default\\n[CA_default]\\ndir = .\\ndatabase = ./index.txt\\n"
                                  "new_certs_dir = .\\nserial = ./serial\\npolicy = any\\ndefault_md = sha256\\n"
                                  "copy_extensions = copy\\n[any]\\ncommonName = supplied\\n' > '" +
                                  conf + "'";
        const std::string csr = d + "/" + name + ".csr";
        const std::string req =
            "openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key(name) + "' -out '" + csr + "'";
        const std::string sign = "cd '" + d + "' && openssl ca -batch -notext -config '" + conf +
                                 "' -selfsign -keyfile '" + key(name) + "' -in '" + csr + "' -out '" + cert(name) +
                                 "' -startdate 20200101000000Z -enddate 20200201000000Z";
        const std::string all = "(" + setup + ") && " + req + " >/dev/null 2>&1 && " + sign + " >/dev/null 2>&1";
        if (std::system(all.c_str()) != 0) throw std::runtime_error("openssl could not make an expired certificate");
        const std::string append = "cat '" + cert(name) + "' >> '" + trusted() + "'";
        if (std::system(append.c_str()) != 0) throw std::runtime_error("cannot write the trust file");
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

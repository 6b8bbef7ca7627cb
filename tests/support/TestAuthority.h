#pragma once
// A certificate authority made at run time for the NTS tests, with certtool (Debian package
// gnutls-bin): its own certificate, and server certificates it issues for given names and
// addresses, current or long expired, or signed by nobody but themselves. Everything lives in a
// temporary folder that goes with the object.
#include <string>
#include <vector>

namespace velunor::test {

struct IssuedCertificate {
    std::string certificateFile;  // PEM
    std::string keyFile;          // PEM
};

class TestAuthority {
public:
    static constexpr const char* kNotInstalled =
        "certtool is not installed (Debian package gnutls-bin); skipping the tests that need a test authority";
    static bool isInstalled();

    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    bool isReady() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    // The authority's certificate: what a client is told to trust.
    std::string authorityFile() const { return folder_ + "/authority.pem"; }

    enum class Validity { Current, Expired };
    // A server certificate for the names (DNS) and addresses (IP) given; label names its files.
    IssuedCertificate issue(const std::string& label, const std::vector<std::string>& dnsNames,
                            const std::vector<std::string>& ipAddresses, Validity validity = Validity::Current);
    // The same, but signed with its own key instead of the authority's.
    IssuedCertificate selfSigned(const std::string& label, const std::vector<std::string>& dnsNames,
                                 const std::vector<std::string>& ipAddresses);

private:
    IssuedCertificate make(const std::string& label, const std::string& templateText, bool byAuthority);
    bool run(const std::string& arguments);

    std::string folder_;
    std::string problem_;
};

}  // namespace velunor::test

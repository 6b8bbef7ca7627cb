/*
 * Builds a throwaway certificate authority for tests by running certtool through the shell. The
 * constructor makes a temporary folder, then the authority's key and self-signed certificate;
 * issue and selfSigned turn names and addresses into a template and leave the key and the signing
 * to make. The destructor removes the folder with all its files. A failed step leaves its message
 * in problem_, which is not cleared afterwards, so one failure keeps isReady false for the
 * object's lifetime.
 */
#include "support/TestAuthority.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velunor::test {
namespace {

constexpr const char* kCerttool = "/usr/bin/certtool";

std::string serverTemplate(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses,
                           TestAuthority::Validity validity)
{
    std::ostringstream text;
    text << "cn = \"Velunor test server\"\ntls_www_server\nsigning_key\n";
    for (const std::string& name : dnsNames)
        text << "dns_name = \"" << name << "\"\n";
    for (const std::string& address : ipAddresses)
        text << "ip_address = \"" << address << "\"\n";
    // The expired case fixes both ends, a single day in January 2020, because a length in days
    // alone would count from now.
    if (validity == TestAuthority::Validity::Expired)
        text << "activation_date = \"2020-01-01 00:00:00 UTC\"\nexpiration_date = \"2020-01-02 00:00:00 UTC\"\n";
    else
        text << "expiration_days = 2\n";
    return text.str();
}

}  // namespace

bool TestAuthority::isInstalled() { return access(kCerttool, X_OK) == 0; }

TestAuthority::TestAuthority()
{
    // mkdtemp overwrites the six X's in place, so the string must be writable and holds the real
    // folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "velunor-authority-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        problem_ = "cannot create a temporary folder";
        return;
    }
    folder_ = pattern;
    std::ofstream(folder_ + "/authority.cfg") << "cn = \"Velunor test authority\"\nca\ncert_signing_key\n"
                                                 "expiration_days = 2\n";
    if (run("--generate-privkey --key-type=ecdsa --outfile " + folder_ + "/authority.key"))
        run("--generate-self-signed --load-privkey " + folder_ + "/authority.key --template " + folder_ +
            "/authority.cfg --outfile " + authorityFile());
}

TestAuthority::~TestAuthority()
{
    // folder_ is empty when mkdtemp failed, and then there is nothing to remove.
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

IssuedCertificate TestAuthority::issue(const std::string& label, const std::vector<std::string>& dnsNames,
                                       const std::vector<std::string>& ipAddresses, Validity validity)
{
    return make(label, serverTemplate(dnsNames, ipAddresses, validity), true);
}

IssuedCertificate TestAuthority::selfSigned(const std::string& label, const std::vector<std::string>& dnsNames,
                                            const std::vector<std::string>& ipAddresses)
{
    return make(label, serverTemplate(dnsNames, ipAddresses, Validity::Current), false);
}

// The label is the stem of the .cfg, .key and .pem files, so a label used twice names the same
// files. The paths come back even when certtool failed; isReady tells the difference.
IssuedCertificate TestAuthority::make(const std::string& label, const std::string& templateText, bool byAuthority)
{
    const std::string base = folder_ + "/" + label;
    const IssuedCertificate issued{base + ".pem", base + ".key"};
    std::ofstream(base + ".cfg") << templateText;
    if (!run("--generate-privkey --key-type=ecdsa --outfile " + issued.keyFile))
        return issued;
    const std::string signer = byAuthority ? "--generate-certificate --load-ca-certificate " + authorityFile() +
                                                 " --load-ca-privkey " + folder_ + "/authority.key"
                                           : "--generate-self-signed";
    run(signer + " --load-privkey " + issued.keyFile + " --template " + base + ".cfg --outfile " +
        issued.certificateFile);
    return issued;
}

// The folder comes from mkdtemp and the labels from the tests, so no argument needs quoting.
bool TestAuthority::run(const std::string& arguments)
{
    const std::string log = folder_ + "/certtool.log";
    // Output is appended, so a failure's message carries the log of the earlier runs too.
    if (std::system((std::string(kCerttool) + " " + arguments + " >>" + log + " 2>&1").c_str()) == 0)
        return true;
    std::ifstream in(log);
    problem_ = "certtool " + arguments + " failed: " + std::string(std::istreambuf_iterator<char>(in), {});
    return false;
}

}  // namespace velunor::test

// The steps of the encrypted local store done by hand on POSIX calls, raw OpenSSL EVP and msgpack-cxx:
// the yardstick that the store's save and load are measured against. Same file layout, same key, same
// cipher; none of the store's checks, logs or result records.
#pragma once

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"

namespace bench {

// Reads, decrypts and writes files made of a salt block, an IV block and AES-128-CBC ciphertext,
// with some bytes swapped between the first two blocks. The constructor builds one passphrase from
// the settings, and Key turns it and a file's salt into that file's key for both Decrypt and Save.
// The two share one cipher context, which they change although they are const, so calls on the
// same object must not overlap.
class RawStore {
public:
    static constexpr std::size_t Block = 16;

    explicit RawStore(const Nimbel::LocalStoreSettings& settings) : _settings(settings) {
        const std::string& table = settings.Table();
        // Each of the first 16 table characters picks one character of the passphrase, so the
        // table must hold at least 16. With a multiplier of 3, a mask of 5 and 64 characters, 'A'
        // (65) gives 195, then 198, and 198 % 64 picks index 6.
        for (std::size_t i = 0; i < 16; ++i) {
            const std::uint64_t code = static_cast<unsigned char>(table[i]);
            _passphrase += table[((code * settings.Multiplier()) ^ settings.XorMask()) % table.size()];
        }
        _cipher.reset(EVP_CIPHER_CTX_new());
    }

    std::array<std::uint8_t, 16> Key(const std::uint8_t* salt) const {
        std::array<std::uint8_t, 16> key{};
        if (PKCS5_PBKDF2_HMAC_SHA1(_passphrase.data(), static_cast<int>(_passphrase.size()), salt, Block,
                                   Nimbel::LocalData::IterationCount, 16, key.data()) != 1)
            throw std::runtime_error("PBKDF2 failed");
        return key;
    }

    // The file bytes whole, by one open, fstat and read.
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("open failed");
        struct stat info {};
        ::fstat(fd, &info);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        // A read may return fewer bytes than asked for, hence the loop; end of file or an error
        // ends it, and the resize keeps only what arrived.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        bytes.resize(done);
        return bytes;
    }

    // The plaintext of a store file: blocks exchanged back, key derived, AES-128-CBC decrypted.
    std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& file) const {
        std::array<std::uint8_t, Block> salt;
        std::array<std::uint8_t, Block> iv;
        std::copy_n(file.begin(), Block, salt.begin());
        std::copy_n(file.begin() + Block, Block, iv.begin());
        // Must come before Key, which needs the salt as it was when Save derived the key from it.
        for (const std::uint8_t p : _settings.ExchangePositions()) std::swap(salt[p], iv[p]);
        const auto key = Key(salt.data());
        std::vector<std::uint8_t> plain(file.size());
        int n = 0;
        int last = 0;
        EVP_DecryptInit_ex(_cipher.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data());
        EVP_DecryptUpdate(_cipher.get(), plain.data(), &n, file.data() + 2 * Block,
                          static_cast<int>(file.size() - 2 * Block));
        if (EVP_DecryptFinal_ex(_cipher.get(), plain.data() + n, &last) != 1)
            throw std::runtime_error("bad padding");
        plain.resize(static_cast<std::size_t>(n + last));
        return plain;
    }

    // Encrypts under fresh salt and IV, writes and flushes the temporary file, renames it over the
    // target and flushes the folder.
    void Save(const std::uint8_t* plain, std::size_t size, const std::filesystem::path& target) const {
        // The last Block is room for the padding, which adds 1 to 16 bytes: 20 bytes of plaintext
        // get a buffer of 68, encrypt to 32 and leave a file of 64.
        std::vector<std::uint8_t> file(2 * Block + size + Block);
        RAND_bytes(file.data(), 2 * Block);
        const auto key = Key(file.data());
        std::array<std::uint8_t, Block> iv;
        std::copy_n(file.begin() + Block, Block, iv.begin());
        int n = 0;
        int last = 0;
        EVP_EncryptInit_ex(_cipher.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data());
        EVP_EncryptUpdate(_cipher.get(), file.data() + 2 * Block, &n, plain, static_cast<int>(size));
        EVP_EncryptFinal_ex(_cipher.get(), file.data() + 2 * Block + n, &last);
        file.resize(2 * Block + static_cast<std::size_t>(n + last));
        // Done only after the key and IV were taken from the unswapped bytes; swapping the same
        // positions again in Decrypt restores them.
        for (const std::uint8_t p : _settings.ExchangePositions()) std::swap(file[p], file[Block + p]);

        // Kept in the target's own folder so that the rename stays on one file system and replaces
        // the target in one step.
        const std::filesystem::path temp = target.parent_path() / "dtf";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) throw std::runtime_error("open failed");
        if (::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size()))
            throw std::runtime_error("write failed");
        ::fsync(fd);
        ::close(fd);
        if (std::rename(temp.c_str(), target.c_str()) != 0) throw std::runtime_error("rename failed");
        // The new name is an entry of the folder, so it takes a flush of the folder itself to make
        // the rename last through a power loss.
        const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }

private:
    struct CipherFree {
        void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
    };

    Nimbel::LocalStoreSettings _settings;
    std::string _passphrase;
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> _cipher;
};

}  // namespace bench

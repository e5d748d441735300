/*
 * Reads an office zip package wholly into memory as a list of named parts and writes such a list
 * back as a new zip, both through libzip. fromFile checks the file size, reads the bytes and hands
 * them to fromBytes, which checks each entry's declared size against the limits before inflating
 * it and then requires the inflated length to match exactly. toBytes builds the archive in a
 * memory buffer source, adding the parts in list order, and reads the finished bytes back out.
 * find and bytes look parts up by exact name with a linear search.
 */
#include "reports/zip_parts.h"

#include <zip.h>

#include <memory>

#include "wellfile/file_io.h"

namespace vt::reports {
namespace {

// Limit on the number of entries, checked before any entry is read.
constexpr zip_int64_t kMaxParts = 10000;

std::string zipMessage(zip_error_t* e) {
    const char* s = zip_error_strerror(e);
    return s ? s : "unknown zip error";
}

struct ArchiveCloser {
    // zip_discard closes the archive without writing anything back.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace

const PackagePart* Package::find(std::string_view name) const {
    for (const auto& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

PackagePart* Package::find(std::string_view name) {
    for (auto& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

const std::string& Package::bytes(std::string_view name) const {
    const PackagePart* p = find(name);
    if (!p) throw PackageError("the document has no part " + std::string(name));
    return p->bytes;
}

Package Package::fromBytes(std::string_view data) {
    zip_error_t err;
    zip_error_init(&err);
    // With freep 0 the source does not own the caller's data, so data must stay alive until the
    // archive is discarded at the end of this function.
    zip_source_t* src = zip_source_buffer_create(data.data(), data.size(), 0, &err);
    if (!src) {
        const std::string msg = zipMessage(&err);
        zip_error_fini(&err);
        throw PackageError("cannot read the document: " + msg);
    }
    std::unique_ptr<zip_t, ArchiveCloser> za(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err));
    if (!za) {
        // When opening fails the source still belongs to the caller, so it is freed here; on
        // success the archive holds it.
        zip_source_free(src);
        const std::string msg = zipMessage(&err);
        zip_error_fini(&err);
        throw PackageError("not an office document (" + msg + ")");
    }
    zip_error_fini(&err);

    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    if (n < 0 || n > kMaxParts) throw PackageError("the document has too many parts");
    Package pkg;
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            throw PackageError("a part of the document cannot be read");
        const std::string name = st.name;
        // Directory entries, whose names end in '/', are skipped and never become parts.
        if (name.empty() || name.back() == '/') continue;
        total += st.size;
        // The size from the central directory is checked, alone and as a running total, before any
        // byte is inflated; an entry that inflates past its stated size is caught by the read loop
        // below.
        if (st.size > kMaxPackageInflatedBytes || total > kMaxPackageInflatedBytes)
            throw PackageError("the document is too large");
        std::unique_ptr<zip_file_t, FileCloser> f(zip_fopen_index(za.get(), zip_uint64_t(i), 0));
        if (!f) throw PackageError("the part " + name + " cannot be opened (" + zip_strerror(za.get()) + ")");
        PackagePart part{name, std::string()};
        part.bytes.resize(std::size_t(st.size));
        std::size_t got = 0;
        // Reads until zip_fread returns 0. Once the declared size is filled, one more byte is
        // requested into a scratch byte: if an entry stated at 10 bytes yields an 11th, that read
        // returns 1 and the part is refused as too long.
        for (;;) {
            char extra[1];
            char* at = got < part.bytes.size() ? part.bytes.data() + got : extra;
            const zip_uint64_t want = got < part.bytes.size() ? part.bytes.size() - got : 1;
            const zip_int64_t r = zip_fread(f.get(), at, want);
            if (r < 0)
                throw PackageError("the part " + name + " is damaged (" + zip_file_strerror(f.get()) + ")");
            if (r == 0) break;
            if (at == extra)
                throw PackageError("the part " + name + " is longer than its directory entry says");
            got += std::size_t(r);
        }
        if (got != part.bytes.size())
            throw PackageError("the part " + name + " is shorter than its directory entry says");
        pkg.parts.push_back(std::move(part));
    }
    return pkg;
}

Package Package::fromFile(const fs::path& file) {
    const auto size = fileSize(file);
    if (!size) throw PackageError("cannot find " + file.string());
    if (*size > kMaxPackageFileBytes)
        throw PackageError(file.filename().string() + " is too large for a report");
    const std::vector<std::uint8_t> bytes = readAll(file);
    try {
        return fromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const PackageError& e) {
        throw PackageError(file.filename().string() + ": " + e.what());
    }
}

std::string Package::toBytes(std::time_t modified) const {
    zip_error_t err;
    zip_error_init(&err);
    std::unique_ptr<zip_source_t, SourceFree> out(zip_source_buffer_create(nullptr, 0, 0, &err));
    if (!out) {
        const std::string msg = zipMessage(&err);
        zip_error_fini(&err);
        throw PackageError("cannot make the document: " + msg);
    }
    // The extra reference keeps the buffer source alive after zip_close releases the archive's
    // hold on it, so the written zip can be read back; the unique_ptr drops the last reference.
    zip_source_keep(out.get());
    zip_t* za = zip_open_from_source(out.get(), ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(out.get()); // drops the reference zip_source_keep added
        const std::string msg = zipMessage(&err);
        zip_error_fini(&err);
        throw PackageError("cannot make the document: " + msg);
    }
    zip_error_fini(&err);
    auto fail = [&](const std::string& what) {
        const std::string msg = what + " (" + zip_strerror(za) + ")";
        zip_discard(za);
        throw PackageError("cannot make the document: " + msg);
    };
    for (const auto& p : parts) {
        // The part's bytes are referenced, not owned, and must stay unchanged until zip_close,
        // which runs before this const method returns.
        zip_source_t* s = zip_source_buffer(za, p.bytes.data(), p.bytes.size(), 0);
        if (!s) fail("part " + p.name);
        const zip_int64_t idx = zip_file_add(za, p.name.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(s);
            fail("part " + p.name);
        }
        // Every part is deflated and stamped with the same `modified` time.
        if (zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0) != 0 ||
            zip_file_set_mtime(za, zip_uint64_t(idx), modified, 0) != 0)
            fail("part " + p.name);
    }
    if (zip_close(za) != 0) fail("writing");

    zip_source_t* src = out.get();
    zip_stat_t st;
    zip_stat_init(&st);
    // After zip_close the buffer source holds the whole archive; its size comes from
    // zip_source_stat and the bytes are read from the start.
    if (zip_source_stat(src, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(src) != 0)
        throw PackageError("cannot make the document");
    std::string bytes(std::size_t(st.size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const zip_int64_t r = zip_source_read(src, bytes.data() + got, bytes.size() - got);
        if (r <= 0) break;
        got += std::size_t(r);
    }
    zip_source_close(src);
    if (got != bytes.size()) throw PackageError("cannot make the document");
    return bytes;
}

} // namespace vt::reports

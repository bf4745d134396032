#include "cli/convert_files.h"

#include <memory>
#include <new>
#include <optional>

#include "cli/file_io.h"
#include "cli/file_names.h"
#include "cli/progress.h"
#include "cli/replacement_file.h"
#include "cli/streaming_conversion.h"
#include "text/encoding.h"

namespace quorrel::cli {
namespace {

constexpr int kFailure = 1;
// Large enough that the calls per piece cost nothing, small enough that a piece and its
// results stay in the processor's cache.
constexpr std::size_t kPieceSize = std::size_t{256} << 10;

// Messages and the progress line share standard error: the line makes way for a message.
class Reporter {
  public:
    explicit Reporter(const ConvertRequest& request) {
        if (request.quiet || !standardErrorIsTerminal()) {
            return;
        }
        // The total is known when every input is a regular file.
        std::optional<std::uint64_t> totalBytes;
        if (!request.files.empty()) {
            totalBytes = 0;
        }
        for (const std::string& file : request.files) {
            const std::optional<std::uint64_t> size =
                file == "-" ? std::nullopt : regularFileSize(file);
            totalBytes = totalBytes && size ? std::optional(*totalBytes + *size) : std::nullopt;
        }
        progress_.emplace(writeStandardError, ProgressLine::Clock::now, totalBytes,
                          request.files.size());
    }
    ~Reporter() { finish(); }
    Reporter(const Reporter&) = delete;
    Reporter& operator=(const Reporter&) = delete;

    void fail(const std::string& message) {
        finish();
        writeStandardError("quorrel-convert: " + message + "\n");
    }
    void advance(std::uint64_t bytes) {
        if (progress_) {
            progress_->advance(bytes);
        }
    }
    void finishFile() {
        if (progress_) {
            progress_->finishFile();
        }
    }
    void finish() {
        if (progress_) {
            progress_->erase();
        }
    }

  private:
    std::optional<ProgressLine> progress_;
};

std::string nameOf(const std::string& file) {
    return file == "-" ? "standard input" : quotedFileName(file);
}

std::unique_ptr<InputFile> openInput(const std::string& file, const std::string& name) {
    return file == "-" ? std::make_unique<InputFile>() : std::make_unique<InputFile>(file, name);
}

// Reads the input to its end, for what the conversion would reject, and goes back.
void checkAll(InputFile& input, Encoding encoding) {
    InputCheck check(encoding);
    for (;;) {
        const std::size_t got = input.read(check.space(kPieceSize), kPieceSize);
        check.check(got, got == 0);
        if (got == 0) {
            break;
        }
    }
    input.rewind();
}

// Converts the input to its end, handing each converted piece to write. Bad input ends it, once
// everything before the bad byte has been written.
template <typename Write>
void convertAll(InputFile& input, const ConvertRequest& request, Reporter& reporter, Write write) {
    StreamingConversion conversion(*request.command, request.settings);
    for (;;) {
        const std::size_t got = input.read(conversion.space(kPieceSize), kPieceSize);
        write(conversion.convert(got, got == 0));
        conversion.throwIfBad();
        reporter.advance(got);
        if (got == 0) {
            return;
        }
    }
}

void convertOne(const ConvertRequest& request, const std::string& file, const std::string& name,
                Reporter& reporter) {
    // In place, the input is locked until it is replaced.
    const std::unique_ptr<InputFile> input =
        request.inPlace ? InputFile::openToReplace(file, name) : openInput(file, name);
    if (request.inPlace || request.output) {
        const std::string& target = request.inPlace ? file : *request.output;
        ReplacementFile replacement(
            target, quotedFileName(target),
            request.inPlace ? WriteProtection::FolderDecides : WriteProtection::Refused);
        convertAll(*input, request, reporter,
                   [&](std::string_view bytes) { replacement.write(bytes); });
        replacement.commit();
        return;
    }
    // A file is checked whole first, so that bad input writes nothing; a pipe cannot be read
    // twice, and what came before its bad byte stays written.
    if (input->isRegularFile()) {
        checkAll(*input, request.settings.encoding);
    }
    convertAll(*input, request, reporter, writeStandardOutput);
}

std::string nulMessage(const std::string& name, std::size_t offset) {
    return name + ": NUL byte at byte offset " + std::to_string(offset) +
           "; text with NUL bytes cannot be converted";
}

// Converts one input; says what went wrong and returns false if it could not be converted.
bool convertReporting(const ConvertRequest& request, const std::string& file, Reporter& reporter) {
    const std::string name = nameOf(file);
    try {
        convertOne(request, file, name, reporter);
        return true;
    } catch (const StandardOutputError&) {
        throw;
    } catch (const IoError& error) {
        reporter.fail(error.what());
    } catch (const EncodingError& error) {
        if (error.kind() == EncodingError::Kind::InvalidUtf8) {
            reporter.fail(name + ": invalid UTF-8 at byte offset " +
                          std::to_string(error.offset()));
        } else {
            reporter.fail(nulMessage(name, error.offset()));
        }
    } catch (const EmbeddedNulError& error) {
        reporter.fail(nulMessage(name, error.offset()));
    } catch (const std::bad_alloc&) {
        reporter.fail(name + ": out of memory");
    } catch (const std::exception& error) {
        reporter.fail(name + ": " + error.what());
    }
    return false;
}

}  // namespace

int convertFiles(const ConvertRequest& request) {
    Reporter reporter(request);
    const std::vector<std::string> files =
        request.files.empty() ? std::vector<std::string>{"-"} : request.files;
    int status = 0;
    try {
        for (const std::string& file : files) {
            if (!convertReporting(request, file, reporter)) {
                status = kFailure;
            }
            reporter.finishFile();
        }
        if (!request.inPlace && !request.output) {
            closeStandardOutput();
        }
    } catch (const StandardOutputError& error) {
        reporter.fail(error.what());
        return kFailure;
    }
    return status;
}

}  // namespace quorrel::cli

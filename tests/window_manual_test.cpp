// The window's manual, quorrel(1), as man shows it, held to what the window itself shows and
// does: its controls' texts, the help box, the Tab order, the boxes at start-up, the lock file.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/help_text.h"
#include "app/linux/single_instance_lock.h"
#include "app/main_window_definition.h"
#include "app/main_window_handlers.h"
#include "fake_toolkit.h"
#include "manual_page.h"
#include "temporary_folder.h"
#include "text/encoding.h"

namespace quorrel::app {
namespace {

namespace fs = std::filesystem;
using testing_support::collapsedSpaces;

// Renders the manual once for the whole suite and keeps its text in collapsed form. Each test then
// builds phrases from the program's own definitions and handlers and demands that the manual
// contains them word for word.
class WindowManual : public testing::Test {
  protected:
    // Runs once before the first test, so the manual is rendered only once. The renderer's
    // warnings are stored so that the first test can demand that there are none.
    static void SetUpTestSuite() {
        const testing_support::RenderedManual manual =
            testing_support::renderManual(fs::path(QUORREL_DOCS_DIR) / "quorrel.1");
        warnings_ = manual.warnings;
        text_ = collapsedSpaces(manual.text);
    }
    // The phrase goes through the same collapsedSpaces as the manual text. A match then cannot
    // fail on the spacing differences that function removes, such as where the manual wraps its
    // lines.
    static bool says(const std::string& part) {
        return text_.find(collapsedSpaces(part)) != std::string::npos;
    }
    // The boxes' texts are UTF-16, but the manual is compared as a narrow string. So each text
    // passes through toGbkText and then toUtf8 before it is searched for.
    static std::string utf8(std::u16string_view text) { return toUtf8(toGbkText(text)); }

    inline static std::string text_;
    inline static std::string warnings_;
};

TEST_F(WindowManual, ShowsTheWindowsOwnTexts) {
    EXPECT_EQ(warnings_, "");
    EXPECT_TRUE(says("Its title is " + std::string(kProgramTitle)));
    for (const ControlDefinition& control : mainWindowControls()) {
        // Controls whose text is empty have nothing to quote and are skipped. The streamed name
        // tells which control's text the manual lacks.
        EXPECT_TRUE(control.text.empty() || says(std::string(control.text))) << control.name;
    }
    // Every line the help box has for the modes, under the mode's own label.
    const std::string help = toUtf8(helpText());
    for (int number = 1; number <= kModeCount; ++number) {
        const std::string label(
            controlDefinition(radioButtonOf(static_cast<ConversionMode>(number))).text);
        // In the help text, each mode's label ends its own line, followed by CR LF and then the
        // line that describes the mode.
        const std::size_t at = help.find(label + "\r\n");
        ASSERT_NE(at, std::string::npos) << label;
        // Skips the label and its two-byte CR LF. For example, a 15-byte label found at 10 puts
        // start at 27.
        const std::size_t start = at + label.size() + 2;
        // The length is measured up to the next CR LF. If none follows, npos minus start takes the
        // rest of the help text.
        const std::string line = help.substr(start, help.find("\r\n", start) - start);
        EXPECT_TRUE(says(label + " " + line)) << line;
    }
}

TEST_F(WindowManual, GivesTheTabOrder) {
    std::string order;
    for (const ControlId id : tabOrder()) {
        const ControlDefinition& control = controlDefinition(id);
        // The edit boxes are named by phrase, and every other control by its own label. The list
        // then reads "A, B, the input box, …" and must appear before a full stop.
        const std::string name = id == ControlId::InputBox    ? "the input box"
                                 : id == ControlId::OutputBox ? "the output box"
                                                              : std::string(control.text);
        order += (order.empty() ? "" : ", ") + name;
    }
    EXPECT_TRUE(says("in this order: " + order + ".")) << order;
}

// Start-up checks whose answers a test chooses.
struct ChosenChecks : StartupChecks {
    // The instance name is ignored. Each check simply answers with the field the test chose.
    bool claimSingleInstance(std::string_view) override { return alone; }
    bool executableIsIntact() override { return intact; }
    bool alone = true;
    bool intact = true;
};

TEST_F(WindowManual, QuotesTheBoxesTheWindowShows) {
    FakeToolkit toolkit;
    ChosenChecks checks;
    checks.alone = false;
    // A second copy is reported as running, so the handlers refuse to start. If no exit code comes
    // back, -1 goes into the phrase, which the manual will not contain.
    const std::optional<int> refused = MainWindowHandlers(toolkit, checks).onMainWindowCreated();
    ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
    EXPECT_TRUE(says("shows the box " + utf8(toolkit.messageBoxes[0].caption) + " (" +
                     utf8(toolkit.messageBoxes[0].text) + ") and ends with exit status " +
                     std::to_string(refused.value_or(-1))));

    // The same FakeToolkit serves all three runs, so its boxes accumulate. That is why the counts
    // go 1, 2, 3 and each box is read at its own index.
    checks.alone = true;
    checks.intact = false;
    const std::optional<int> failed = MainWindowHandlers(toolkit, checks).onMainWindowCreated();
    ASSERT_EQ(toolkit.messageBoxes.size(), 2u);
    EXPECT_TRUE(says(std::to_string(failed.value_or(-1)) + " when"));
    EXPECT_TRUE(says("integrity check (the box " + utf8(toolkit.messageBoxes[1].caption) + ")"));

    checks.intact = true;
    MainWindowHandlers handlers(toolkit, checks);
    handlers.onHelpClicked();
    ASSERT_EQ(toolkit.messageBoxes.size(), 3u);
    EXPECT_TRUE(says("shows the help box, " + utf8(toolkit.messageBoxes[2].caption) + ":"));
}

// Sets environment variables for a test and puts back what was there.
class Environment {
  public:
    // Restores every variable that was changed: the value saved at its first set is put back, and
    // a variable that was absent then is unset.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const char* value) {
        // Only the first set of a name saves it. A name set twice, such as XDG_SESSION_ID here,
        // still goes back to what it was before the test.
        if (!saved_.contains(name)) {
            const char* old = getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Replaces only the first occurrence. If from is absent, the text comes back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(WindowManual, NamesTheLockFilesWhereTheGuardPutsThem) {
    const testing_support::TemporaryFolder runtime("quorrel-runtime");
    const testing_support::TemporaryFolder temporary("quorrel-fallback");
    const std::string runtimePath = runtime.path().string();
    Environment environment;
    environment.set("XDG_RUNTIME_DIR", runtimePath.c_str());
    environment.set("XDG_SESSION_ID", "ID");
    const std::optional<std::string> inRuntime = lockFilePath(kProgramTitle);
    ASSERT_TRUE(inRuntime);
    // The manual writes the runtime folder as $XDG_RUNTIME_DIR, so the temporary folder's path is
    // swapped for that name before searching.
    EXPECT_TRUE(says(replaced(*inRuntime, runtimePath, "$XDG_RUNTIME_DIR"))) << *inRuntime;

    // With no session id and a display set, only the file's name is quoted, followed by the
    // display it is for.
    environment.set("XDG_SESSION_ID", nullptr);
    environment.set("DISPLAY", ":0");
    const std::optional<std::string> byDisplay = lockFilePath(kProgramTitle);
    ASSERT_TRUE(byDisplay);
    EXPECT_TRUE(says(fs::path(*byDisplay).filename().string() + " for the display :0"))
        << *byDisplay;

    environment.set("XDG_RUNTIME_DIR", nullptr);
    environment.set("XDG_SESSION_ID", "ID");
    // Without a runtime folder, the temporary folder is passed as the base. The test then maps
    // that folder to /tmp and this user's number to UID, the generic form the manual uses.
    const std::optional<std::string> fallback =
        lockFilePath(kProgramTitle, nullptr, temporary.path().string());
    ASSERT_TRUE(fallback);
    const std::string shown = replaced(replaced(*fallback, temporary.path().string(), "/tmp"),
                                       "quorrel-" + std::to_string(getuid()), "quorrel-UID");
    EXPECT_TRUE(says(shown)) << shown;
}

}  // namespace
}  // namespace quorrel::app

// Tests for the script language base and the script server's language table and threads.
#include "core/object/script_language.h"

#include "core/io/resource.h"
#include "core/object/script.h"
#include "core/object/script_backtrace.h"
#include "core/os/thread.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/class_db_test_support.h"
#include "tests/core/object/script_language_test_support.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarn_test::ScriptServerTest;
using quarn_test::TestLanguage;

const char *const FILE_NAME = "core/object/script_language.cpp";

std::vector<std::string> table_names() {
	std::vector<std::string> names;
	for (int i = 0; i < ScriptServer::get_language_count(); i++) {
		names.push_back(ScriptServer::get_language(i)->get_name().utf8().get_data());
	}
	return names;
}

TEST_F(ScriptServerTest, SixteenLanguagesFitTheSeventeenthIsRefused) {
	for (int i = 0; i < ScriptServer::MAX_LANGUAGES; i++) {
		add_language("L" + itos(i));
	}
	TestLanguage extra("Extra");
	ReportCapture capture;
	EXPECT_EQ(ScriptServer::register_language(&extra), ERR_UNAVAILABLE);
	capture.expect_one("register_language", FILE_NAME, "Condition \"_language_count >= MAX_LANGUAGES\" is true. Returning: ERR_UNAVAILABLE", "Script languages limit has been reach, cannot register more.");
	EXPECT_EQ(ScriptServer::get_language_count(), 16);
	EXPECT_EQ(ScriptServer::get_language_for_extension("extra"), nullptr);
}

TEST_F(ScriptServerTest, DuplicatesAreRefusedExtensionFirst) {
	add_language("A");
	struct Case {
		const char *name;
		const char *extension;
		const char *type;
		const char *condition;
		const char *message;
	} cases[] = {
		// All three equal: the extension is compared first.
		{ "ALang", "a", "AScript", "Condition \"other_language->get_extension() == p_language->get_extension()\" is true. Returning: ERR_ALREADY_EXISTS", "A script language with extension 'a' is already registered." },
		{ "Other", "a", "Other", "Condition \"other_language->get_extension() == p_language->get_extension()\" is true. Returning: ERR_ALREADY_EXISTS", "A script language with extension 'a' is already registered." },
		{ "ALang", "b", "AScript", "Condition \"other_language->get_name() == p_language->get_name()\" is true. Returning: ERR_ALREADY_EXISTS", "A script language with name 'ALang' is already registered." },
		{ "B", "b", "AScript", "Condition \"other_language->get_type() == p_language->get_type()\" is true. Returning: ERR_ALREADY_EXISTS", "A script language with type 'AScript' is already registered." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		TestLanguage duplicate(c.name, c.extension, c.type);
		ReportCapture capture;
		EXPECT_EQ(ScriptServer::register_language(&duplicate), ERR_ALREADY_EXISTS);
		capture.expect_one("register_language", FILE_NAME, c.condition, c.message);
	}
	ReportCapture capture;
	EXPECT_EQ(ScriptServer::register_language(nullptr), ERR_INVALID_PARAMETER);
	capture.expect_one("register_language", FILE_NAME, "Parameter \"p_language\" is null.", "");
	EXPECT_EQ(table_names(), std::vector<std::string>{ "ALang" });
}

TEST_F(ScriptServerTest, UnregisteringMovesTheLastSlotIntoTheGap) {
	TestLanguage *first = add_language("First");
	add_language("Second");
	add_language("Third");
	EXPECT_EQ(ScriptServer::unregister_language(first), OK);
	EXPECT_EQ(table_names(), (std::vector<std::string>{ "ThirdLang", "SecondLang" }));
	ReportCapture capture;
	EXPECT_EQ(ScriptServer::unregister_language(first), ERR_DOES_NOT_EXIST);
	capture.expect_none();
	EXPECT_EQ(first->finish_calls, 0);
}

TEST_F(ScriptServerTest, LookupsReportBadIndicesAndMatchExtensionsExactly) {
	TestLanguage *language = add_language("Only");
	EXPECT_EQ(ScriptServer::get_language_for_extension("only"), language);
	EXPECT_EQ(ScriptServer::get_language_for_extension("ONLY"), nullptr);
	ReportCapture capture;
	EXPECT_EQ(ScriptServer::get_language(-1), nullptr);
	EXPECT_EQ(ScriptServer::get_language(1), nullptr);
	capture.expect({ { "get_language", FILE_NAME, "Index p_idx = -1 is out of bounds (_language_count = 1).", "" },
			{ "get_language", FILE_NAME, "Index p_idx = 1 is out of bounds (_language_count = 1).", "" } });
}

TEST_F(ScriptServerTest, InitIsCalledOnRegistrationOnlyInTheReadyPhase) {
	TestLanguage *before = add_language("Before");
	EXPECT_EQ(before->init_calls, 0);
	ScriptServer::init_languages();
	EXPECT_EQ(before->init_calls, 1);
	EXPECT_TRUE(ScriptServer::are_languages_initialized());

	TestLanguage *during = add_language("During");
	EXPECT_EQ(during->init_calls, 1);

	ScriptServer::finish_languages();
	EXPECT_EQ(before->finish_calls, 1);
	EXPECT_EQ(during->finish_calls, 1);
	EXPECT_FALSE(ScriptServer::are_languages_initialized());

	TestLanguage *after = add_language("After");
	EXPECT_EQ(after->init_calls, 0);
	// Finishing leaves the languages registered.
	EXPECT_EQ(ScriptServer::get_language_count(), 3);
}

TEST_F(ScriptServerTest, ThreadsEnterOnlyInTheReadyPhaseAndOnce) {
	TestLanguage *a = add_language("A");
	TestLanguage *b = add_language("B");

	ScriptServer::thread_enter();
	EXPECT_FALSE(ScriptServer::thread_is_entered());
	ScriptServer::thread_exit();
	EXPECT_EQ(a->thread_exit_calls, 0);

	ScriptServer::init_languages();
	ScriptServer::thread_enter();
	ScriptServer::thread_enter();
	EXPECT_TRUE(ScriptServer::thread_is_entered());
	EXPECT_EQ(a->thread_enter_calls, 1);
	EXPECT_EQ(b->thread_enter_calls, 1);

	ScriptServer::thread_exit();
	ScriptServer::thread_exit();
	EXPECT_FALSE(ScriptServer::thread_is_entered());
	EXPECT_EQ(a->thread_exit_calls, 1);
	EXPECT_EQ(b->thread_exit_calls, 1);

	// Once the languages are finished an entered thread stays marked: there is nothing to leave.
	ScriptServer::thread_enter();
	ScriptServer::finish_languages();
	ScriptServer::thread_exit();
	EXPECT_TRUE(ScriptServer::thread_is_entered());
	EXPECT_EQ(a->thread_exit_calls, 1);
}

TEST_F(ScriptServerTest, CaptureGivesOneBacktracePerLanguageInTheReadyPhase) {
	TestLanguage *a = add_language("A");
	TestLanguage *b = add_language("B");
	a->stack.push_back({ "a.qs", "run", 4 });

	EXPECT_TRUE(ScriptServer::capture_script_backtraces().is_empty());
	ScriptServer::init_languages();
	const Vector<Ref<ScriptBacktrace>> backtraces = ScriptServer::capture_script_backtraces();
	ASSERT_EQ(backtraces.size(), 2);
	EXPECT_EQ(backtraces[0]->get_language_name(), "ALang");
	EXPECT_EQ(backtraces[0]->get_frame_count(), 1);
	// A language that runs nothing still gives its (empty) backtrace.
	EXPECT_EQ(backtraces[1]->get_language_name(), "BLang");
	EXPECT_TRUE(backtraces[1]->is_empty());
	(void)b;
	ScriptServer::finish_languages();
	EXPECT_TRUE(ScriptServer::capture_script_backtraces().is_empty());
}

// With two languages ready every printed error carries both backtraces, and only then.
class ScriptServerPrintTest : public ScriptServerTest {
protected:
	quarn_test::TestOS *os = nullptr;
	bool was_ready = false;

	void SetUp() override {
		ScriptServerTest::SetUp();
		os = memnew(quarn_test::TestOS);
		was_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
	}
	void TearDown() override {
		CoreGlobals::print_ready = was_ready;
		memdelete(os);
		ScriptServerTest::TearDown();
	}
};

TEST_F(ScriptServerPrintTest, PrintedErrorsCarryEveryLanguagesBacktrace) {
	TestLanguage *a = add_language("A");
	TestLanguage *b = add_language("B");
	a->stack.push_back({ "a.qs", "fa", 1 });
	b->stack.push_back({ "", "fb", 2 });

	const std::string header = "ERROR: e\n   at: f (x.cpp:1)\n";
	const std::string traces = "   ALang backtrace (most recent call first):\n       [0] fa (a.qs:1)\n"
							   "   BLang backtrace (most recent call first):\n       [0] fb\n";
	_err_print_error("f", "x.cpp", 1, "e");
	ScriptServer::init_languages();
	_err_print_error("f", "x.cpp", 1, "e");
	ScriptServer::finish_languages();
	_err_print_error("f", "x.cpp", 1, "e");
	EXPECT_EQ(os->text(), header + header + traces + header);
}

// A walk over the languages never calls one that another thread is unregistering.
TEST_F(ScriptServerTest, WalksHoldTheTableAgainstUnregistering) {
	for (int i = 0; i < 8; i++) {
		add_language("W" + itos(i));
	}
	std::atomic<bool> stop = false;
	std::atomic<int> bad = 0;
	Thread remover;
	struct Shared {
		ScriptServerTest *test;
		std::atomic<bool> *stop;
	} shared{ this, &stop };
	remover.start([](void *p_shared) {
		Shared *s = (Shared *)p_shared;
		// Unregister and register the first slot over and over, moving slots under the walkers.
		for (int round = 0; round < 2000 && !s->stop->load(); round++) {
			ScriptLanguage *language = ScriptServer::get_language(0);
			if (language) {
				ScriptServer::unregister_language(language);
				ScriptServer::register_language(language);
			}
		}
	},
			&shared);
	for (int round = 0; round < 2000; round++) {
		// Each walk sees a consistent table: 7 or 8 distinct languages, none missing or doubled.
		struct Walk {
			std::atomic<int> *bad;
			Vector<ScriptLanguage *> seen;
		} walk{ &bad, {} };
		ScriptServer::for_each_language([](ScriptLanguage *p_language, void *p_walk) {
			Walk *w = (Walk *)p_walk;
			if (!p_language || w->seen.has(p_language)) {
				(*w->bad)++;
			}
			w->seen.push_back(p_language);
		},
				&walk);
		if (walk.seen.size() < 7) {
			bad++;
		}
	}
	stop = true;
	remover.wait_to_finish();
	EXPECT_EQ(bad, 0);
}

TEST(ScriptLanguageTest, CoreTypeWordsFollowWhatTheListHeld) {
	List<String> words;
	words.push_back("Held");
	ScriptLanguage::get_core_type_words(&words);
	ASSERT_EQ(words.size(), 35);
	EXPECT_EQ(words.front()->get(), "Held");
	EXPECT_EQ(words.front()->next()->get(), "String");
	EXPECT_EQ(words.back()->get(), "PackedVector4Array");
	for (const char *absent : { "int", "float", "bool", "Object", "Nil" }) {
		EXPECT_EQ(words.find(absent), nullptr) << absent;
	}
}

using ScriptLanguageDefaultsTest = ScriptServerTest;

TEST_F(ScriptLanguageDefaultsTest, OptionalOperationsAnswerTheirDefaults) {
	TestLanguage language("Plain");
	EXPECT_EQ(language.preferred_file_name_casing(), ScriptLanguage::SCRIPT_NAME_CASING_SNAKE_CASE);
	EXPECT_FALSE(language.supports_documentation());
	EXPECT_FALSE(language.is_using_templates());
	EXPECT_FALSE(language.can_inherit_from_file());
	EXPECT_TRUE(language.can_make_function());
	EXPECT_FALSE(language.overrides_external_editor());
	List<ScriptLanguage::CodeCompletionOption> options;
	bool force = false;
	String hint;
	EXPECT_EQ(language.complete_code("", "", nullptr, &options, force, hint), ERR_UNAVAILABLE);
	ScriptLanguage::LookupResult result;
	EXPECT_EQ(language.lookup_code("", "", "", nullptr, result), ERR_UNAVAILABLE);
	EXPECT_EQ(language.get_global_class_name("res://a.qs"), String());
	EXPECT_EQ(language.debug_get_stack_level_instance(0), nullptr);
	EXPECT_TRUE(language.make_template("", "Player", "Node").is_null());
}

// Completion ranking; the key is an Array typed to ints, which needs class names.
using CodeCompletionOptionTest = ScriptServerTest;

using Option = ScriptLanguage::CodeCompletionOption;

Option option(const char *p_display, std::initializer_list<Pair<int, int>> p_matches, int p_location = Option().location) {
	Option o;
	o.display = p_display;
	for (const Pair<int, int> &m : p_matches) {
		o.matches.push_back(m);
	}
	o.location = p_location;
	return o;
}

Array key(std::initializer_list<int> p_values) {
	Array a;
	for (int v : p_values) {
		a.push_back(v);
	}
	return a;
}

TEST_F(CodeCompletionOptionTest, CharacteristicsTable) {
	struct Case {
		const char *display;
		std::vector<Pair<int, int>> matches;
		const char *typed;
		int location;
		Array expected;
	} cases[] = {
		// Two lower-case letters typed against upper-case ones.
		{ "ABcd", { { 0, 2 } }, "ab", 0, key({ 1, 0, 2, 0, 0 }) },
		{ "xyzABcd", { { 3, 2 } }, "ab", 512, key({ 1, 1, 2, 512, 3 }) },
		// The third typed character is compared with display index 4.
		{ "abxyz", { { 0, 2 }, { 4, 1 } }, "abZ", 0, key({ 2, 0, 1, 0, 0 }) },
		{ "abxyz", { { 0, 2 }, { 4, 1 } }, "abz", 0, key({ 2, 0, 0, 0, 0 }) },
		// An empty typed text ranks by location alone.
		{ "anything", { { 0, 1 } }, "", 1024, key({ 1024 }) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.display);
		Option o;
		o.display = c.display;
		for (const Pair<int, int> &m : c.matches) {
			o.matches.push_back(m);
		}
		o.location = c.location;
		EXPECT_EQ(o.get_option_characteristics(c.typed), c.expected);
		EXPECT_FALSE(o.matches_changed);
	}
}

TEST_F(CodeCompletionOptionTest, TheKeyIsCachedUntilMatchesChange) {
	Option o = option("ABc", { { 0, 2 } }, 0);
	const Array first = o.get_option_characteristics("ab");
	// Another typed text does not recompute while the matches are unchanged.
	EXPECT_EQ(o.get_option_characteristics("AB"), first);
	o.matches_changed = true;
	EXPECT_EQ(o.get_option_characteristics("AB"), key({ 1, 0, 0, 0, 0 }));
	o.clear_characteristics();
	EXPECT_TRUE(o.get_option_cached_characteristics().is_empty());
}

TEST_F(CodeCompletionOptionTest, ACopyKeepsItsOwnKey) {
	Option original = option("ABc", { { 0, 2 } }, 0);
	original.get_option_characteristics("ab");
	Option copy = original;
	EXPECT_EQ(copy.get_option_cached_characteristics(), key({ 1, 0, 2, 0, 0 }));
	copy.matches_changed = true;
	copy.get_option_characteristics("");
	EXPECT_EQ(copy.get_option_cached_characteristics(), key({ 0 }));
	EXPECT_EQ(original.get_option_cached_characteristics(), key({ 1, 0, 2, 0, 0 }));
}

TEST_F(CodeCompletionOptionTest, AStaleCacheWarnsAndIsUsed) {
	Option fresh;
	EXPECT_EQ(fresh.kind, ScriptLanguage::CODE_COMPLETION_KIND_PLAIN_TEXT);
	EXPECT_EQ(fresh.location, ScriptLanguage::LOCATION_OTHER);
	EXPECT_EQ(fresh.font_color, Color(0, 0, 0, 1));
	EXPECT_TRUE(fresh.icon.is_null());
	ReportCapture capture;
	EXPECT_TRUE(fresh.get_option_cached_characteristics().is_empty());
	capture.expect_one("get_option_cached_characteristics", FILE_NAME, "Characteristics are not up to date.", "", ERR_HANDLER_WARNING);
	EXPECT_EQ(fresh.get_option_cached_characteristics().get_typed_builtin(), Variant::INT);
	capture.take();
}

TEST_F(CodeCompletionOptionTest, OrderingTable) {
	struct Case {
		Option a;
		Option b;
		const char *why;
	} cases[] = {
		{ option("local", {}, 0), option("other", {}, 1024), "a nearer location" },
		{ option("ab", { { 0, 1 }, { 2, 1 } }), option("ab", { { 0, 1 }, { 3, 1 } }), "an earlier second segment" },
		{ option("ab", { { 0, 2 }, { 3, 1 } }), option("ab", { { 0, 1 }, { 3, 1 } }), "a longer segment" },
		{ option("item2", { { 0, 1 } }), option("Item10", { { 0, 1 } }), "natural order ignoring case" },
	};
	for (Case &c : cases) {
		SCOPED_TRACE(c.why);
		c.a.get_option_characteristics("");
		c.b.get_option_characteristics("");
		EXPECT_TRUE(c.a < c.b);
		EXPECT_FALSE(c.b < c.a);
	}
}

} // namespace

namespace {

TEST_F(ClassDBTest, ScriptLanguageRegistersOnlyItsNameCasings) {
	ClassDB::register_abstract_class<ScriptLanguage>();
	List<String> constants;
	ClassDB::get_integer_constant_list("ScriptLanguage", &constants, true);
	std::vector<std::string> names;
	for (const String &name : constants) {
		names.push_back(name.utf8().get_data());
		EXPECT_EQ(ClassDB::get_integer_constant_enum("ScriptLanguage", name, true), StringName("ScriptNameCasing")) << names.back();
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "SCRIPT_NAME_CASING_AUTO", "SCRIPT_NAME_CASING_PASCAL_CASE", "SCRIPT_NAME_CASING_SNAKE_CASE", "SCRIPT_NAME_CASING_KEBAB_CASE", "SCRIPT_NAME_CASING_CAMEL_CASE" }));
	List<MethodInfo> methods;
	ClassDB::get_method_list("ScriptLanguage", &methods, true);
	EXPECT_TRUE(methods.is_empty());
	take();
}

} // namespace

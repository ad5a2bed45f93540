// A method of a class that a native extension registered, called through Object::call and through
// the pointer form, against the same method bound natively with bind_methodfi.
#include "bench_ratio.h"

#include "core/extension/qnextension.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"

namespace {

// What the library keeps per object.
struct AdderInstance {
	int64_t bias = 1;
};

// The native twin: the same body, bound the ordinary way.
class BenchNativeAdder : public Object {
	QNCLASS(BenchNativeAdder, Object);

public:
	int64_t bias = 1;
	int64_t add(int64_t p_a, int64_t p_b) const { return p_a + p_b + bias; }

protected:
	static void _bind_methods() {
		ClassDB::bind_methodfi(METHOD_FLAGS_DEFAULT, create_method_bind(&BenchNativeAdder::add), false, D_METHOD("add", "a", "b"), nullptr, 0);
	}
};

const StringName &adder_class() {
	static const StringName name = "BenchExtensionAdder";
	return name;
}

QNExtensionObjectPtr create_adder(void *, QNExtensionBool) {
	Object *object = ClassDB::instantiate("Object");
	ClassDB::set_object_extension_instance(object, adder_class(), memnew(AdderInstance));
	return object;
}

void free_adder(void *, QNExtensionClassInstancePtr p_instance) {
	memdelete(static_cast<AdderInstance *>(p_instance));
}

// The library's two entry points of "add", as a binding layer would write them.
void call_add(void *, QNExtensionClassInstancePtr p_instance, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_count, QNExtensionVariantPtr r_return, QNExtensionCallError *r_error) {
	if (p_count != 2) {
		r_error->error = QNEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error->expected = 2;
		return;
	}
	const int64_t a = *static_cast<const Variant *>(p_args[0]);
	const int64_t b = *static_cast<const Variant *>(p_args[1]);
	*static_cast<Variant *>(r_return) = a + b + static_cast<AdderInstance *>(p_instance)->bias;
}

void ptrcall_add(void *, QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) {
	*static_cast<int64_t *>(r_ret) = *static_cast<const int64_t *>(p_args[0]) + *static_cast<const int64_t *>(p_args[1]) + static_cast<AdderInstance *>(p_instance)->bias;
}

struct Setup {
	Ref<QNExtension> library;
	Object *extension_object = nullptr;
	Object *native_object = nullptr;
	MethodBind *extension_bind = nullptr;
	MethodBind *native_bind = nullptr;

	Setup() {
		StringName::setup();
		ClassDB::register_class<Object>();
		ClassDB::register_class<BenchNativeAdder>();
		QNExtension::initialize_qnextensions();
		library.instantiate();

		const StringName parent = "Object";
		QNExtensionClassCreationInfo5 info = {};
		info.is_exposed = true;
		info.create_instance_func = &create_adder;
		info.free_instance_func = &free_adder;
		reinterpret_cast<void (*)(QNExtensionClassLibraryPtr, QNExtensionConstStringNamePtr, QNExtensionConstStringNamePtr, const QNExtensionClassCreationInfo5 *)>(QNExtension::get_interface_function("classdb_register_extension_class5"))(library.ptr(), &adder_class(), &parent, &info);

		const StringName method = "add";
		const StringName a = "a", b = "b", empty;
		QNExtensionPropertyInfo ret = { QNEXTENSION_VARIANT_TYPE_INT, (void *)&empty, (void *)&empty, 0, nullptr, 6 };
		QNExtensionPropertyInfo args[2] = { { QNEXTENSION_VARIANT_TYPE_INT, (void *)&a, (void *)&empty, 0, nullptr, 6 }, { QNEXTENSION_VARIANT_TYPE_INT, (void *)&b, (void *)&empty, 0, nullptr, 6 } };
		QNExtensionClassMethodArgumentMetadata metadata[2] = {};
		QNExtensionClassMethodInfo method_info = {};
		method_info.name = (void *)&method;
		method_info.call_func = &call_add;
		method_info.ptrcall_func = &ptrcall_add;
		method_info.method_flags = QNEXTENSION_METHOD_FLAGS_DEFAULT | QNEXTENSION_METHOD_FLAG_CONST;
		method_info.has_return_value = true;
		method_info.return_value_info = &ret;
		method_info.argument_count = 2;
		method_info.arguments_info = args;
		method_info.arguments_metadata = metadata;
		reinterpret_cast<void (*)(QNExtensionClassLibraryPtr, QNExtensionConstStringNamePtr, const QNExtensionClassMethodInfo *)>(QNExtension::get_interface_function("classdb_register_extension_class_method"))(library.ptr(), &adder_class(), &method_info);

		extension_object = ClassDB::instantiate(adder_class());
		native_object = memnew(BenchNativeAdder);
		extension_bind = ClassDB::get_method(adder_class(), "add");
		native_bind = ClassDB::get_method("BenchNativeAdder", "add");
	}
	// Everything holding names goes before the name table, as at engine shutdown.
	~Setup() {
		memdelete(extension_object);
		memdelete(native_object);
		reinterpret_cast<void (*)(QNExtensionClassLibraryPtr, QNExtensionConstStringNamePtr)>(QNExtension::get_interface_function("classdb_unregister_extension_class"))(library.ptr(), &adder_class());
		library.unref();
		QNExtension::finalize_qnextensions();
		ClassDB::cleanup();
		StringName::cleanup();
	}
};

Setup &setup() {
	static Setup s;
	return s;
}

void object_call(benchmark::State &state, Object *p_object) {
	const Variant a = 20, b = 21;
	const Variant *args[2] = { &a, &b };
	const StringName add = "add";
	Callable::CallError ce;
	for (auto _ : state) {
		Variant r = p_object->callp(add, args, 2, ce);
		benchmark::DoNotOptimize(r);
	}
}

void pointer_call(benchmark::State &state, Object *p_object, MethodBind *p_bind) {
	const int64_t a = 20, b = 21;
	const void *args[2] = { &a, &b };
	int64_t r = 0;
	for (auto _ : state) {
		p_bind->ptrcall(p_object, args, &r);
		benchmark::DoNotOptimize(r);
	}
}

void BM_ObjectCall_quarn(benchmark::State &state) {
	object_call(state, setup().extension_object);
}
BENCHMARK(BM_ObjectCall_quarn)->Name("ExtensionObjectCall/quarn");

void BM_ObjectCall_native(benchmark::State &state) {
	object_call(state, setup().native_object);
}
BENCHMARK(BM_ObjectCall_native)->Name("ExtensionObjectCall/native_bind");

void BM_PtrCall_quarn(benchmark::State &state) {
	pointer_call(state, setup().extension_object, setup().extension_bind);
}
BENCHMARK(BM_PtrCall_quarn)->Name("ExtensionPtrCall/quarn");

void BM_PtrCall_native(benchmark::State &state) {
	pointer_call(state, setup().native_object, setup().native_bind);
}
BENCHMARK(BM_PtrCall_native)->Name("ExtensionPtrCall/native_bind");

} // namespace

QUARN_BENCHMARK_MAIN()

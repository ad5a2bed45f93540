// QNType: the descriptor of one class, naming it and its chain of ancestors.
#pragma once

#include "core/string/string_name.h"
#include "core/templates/vector.h"

// One descriptor exists per class and lives until shutdown. Objects cache a pointer to theirs so
// that class-name queries and "is a" tests never look anything up by name.
class QNType {
	const QNType *parent_type = nullptr;
	StringName name;
	// The class name followed by the parent's chain: own name first, "Object" last.
	Vector<StringName> name_chain;

public:
	QNType(const QNType *p_parent, StringName p_name) :
			parent_type(p_parent), name(std::move(p_name)) {
		name_chain.push_back(name);
		if (p_parent) {
			for (const StringName &ancestor : p_parent->name_chain) {
				name_chain.push_back(ancestor);
			}
		}
	}

	// Records a holder whose descriptor the pool destroys at clean-up. Call with the holder filled.
	static void autorelease_pool_add(QNType **p_holder);
	// Destroys every pooled descriptor and nulls its holder, so that the next use of the class
	// makes a fresh one. Runs at shutdown, before the name table goes, while no object is alive.
	static void autorelease_pool_cleanup();

	const QNType *get_parent_type() const { return parent_type; }
	const StringName &get_name() const { return name; }
	const Vector<StringName> &get_name_chain() const { return name_chain; }

	QN_NON_COPYABLE(QNType)
};

// ResourceDeepDuplicateMode: how far a deep copy of a container duplicates the resources it meets.
#pragma once

// The numbers reach scripts: never reorder.
enum ResourceDeepDuplicateMode {
	DEEP_DUPLICATE_NONE, // Resources are shared, never duplicated.
	DEEP_DUPLICATE_INTERNAL, // Resources without a file of their own are duplicated.
	DEEP_DUPLICATE_ALL, // Every resource is duplicated.
	RESOURCE_DEEP_DUPLICATE_MAX
};

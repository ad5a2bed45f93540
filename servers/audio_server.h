// AudioServer: the process-wide mixer of stream playbacks through buses; AudioDriver, the
// boundary to a platform's sound output, with its registry AudioDriverManager; AudioBusLayout,
// a saved set of buses.
//
// Start-up picks a driver, then starts the server, which starts the driver; the driver's thread
// calls back into the mixer for every output buffer:
//
//     AudioDriverManager::initialize(-1);            // tries every driver, the dummy last
//     AudioServer *server = memnew(AudioServer);
//     server->init();                                // "Master" bus, driver started
//     ...                                            // server->update() once per frame
//     server->finish();
//     memdelete(server);
#pragma once

#include "core/config/project_settings.h"
#include "core/io/resource.h"
#include "core/math/audio_frame.h"
#include "core/object/object.h"
#include "core/os/mutex.h"
#include "core/templates/hash_map.h"
#include "core/templates/local_vector.h"
#include "core/templates/safe_list.h"
#include "core/variant/variant.h"

#include <atomic>

class AudioDriverDummy;
class AudioEffect;
class AudioEffectInstance;
class AudioSample;
class AudioSamplePlayback;
class AudioStream;
class AudioStreamPlayback;
class AudioBusLayout;

class AudioDriver {
	friend class AudioServer;
	friend struct AudioDriverManagerTestAccess;

	static AudioDriver *singleton;

	uint64_t last_mix_time_usec = 0;
	uint64_t last_mix_frames = 0;

protected:
	// Capture ring of interleaved left and right samples, written on the audio thread under lock.
	Vector<int32_t> input_buffer;
	unsigned int input_position = 0;
	unsigned int input_size = 0;

	// An implementation's audio thread calls this for every output buffer, holding its lock.
	void audio_server_process(int p_frames, int32_t *p_buffer, bool p_update_mix_time = true);
	// The time bookkeeping alone, for drivers that fill one buffer over several calls.
	void update_mix_time(int p_frames);
	void input_buffer_init(int p_driver_buffer_frames);
	void input_buffer_write(int32_t p_sample);
	// "audio/driver/mix_rate" with overrides; below 1 gives 44100 with a warning.
	int _get_configured_mix_rate();

public:
	uint64_t callback_start_usec = 0;
	std::atomic<uint64_t> callback_time_usec = 0;

	enum SpeakerMode {
		SPEAKER_MODE_STEREO,
		SPEAKER_SURROUND_31,
		SPEAKER_SURROUND_51,
		SPEAKER_SURROUND_71,
	};

	static AudioDriver *get_singleton() { return singleton; }
	void set_singleton() { singleton = this; }

	virtual const char *get_name() const = 0;
	virtual Error init() = 0;
	virtual void start() = 0;
	virtual int get_mix_rate() const = 0;
	virtual int get_input_mix_rate() const { return get_mix_rate(); }
	virtual SpeakerMode get_speaker_mode() const = 0;
	virtual float get_output_latency() { return 0; }
	virtual void lock() = 0;
	virtual void unlock() = 0;
	virtual void finish() = 0;
	virtual PackedStringArray get_output_device_list();
	virtual String get_output_device() { return "Default"; }
	virtual void set_output_device(const String &/*p_name*/) {}
	virtual Error input_start() { return FAILED; }
	virtual Error input_stop() { return FAILED; }
	virtual PackedStringArray get_input_device_list();
	virtual String get_input_device() { return "Default"; }
	virtual void set_input_device(const String &/*p_name*/) {}
	virtual bool is_stream_registered_as_sample(const Ref<AudioStream> &/*p_stream*/) const { return false; }
	virtual void register_sample(const Ref<AudioSample> &/*p_sample*/) {}
	virtual void unregister_sample(const Ref<AudioSample> &/*p_sample*/) {}
	virtual void start_sample_playback(const Ref<AudioSamplePlayback> &p_playback);
	virtual void stop_sample_playback(const Ref<AudioSamplePlayback> &/*p_playback*/) {}
	virtual void set_sample_playback_pause(const Ref<AudioSamplePlayback> &/*p_playback*/, bool /*p_paused*/) {}
	virtual bool is_sample_playback_active(const Ref<AudioSamplePlayback> &/*p_playback*/) { return false; }
	virtual double get_sample_playback_position(const Ref<AudioSamplePlayback> &/*p_playback*/) { return 0; }
	virtual void update_sample_playback_pitch_scale(const Ref<AudioSamplePlayback> &/*p_playback*/, float /*p_pitch_scale*/ = 0.0f) {}
	virtual void sync_sample_playback_bus_volumes(const Ref<AudioSamplePlayback> &/*p_playback*/, const HashMap<StringName, Vector<AudioFrame>> &/*p_bus_volumes*/) {}
	virtual void sync_bus_count(int /*p_count*/) {}
	virtual void sync_bus_removed(int /*p_index*/) {}
	virtual void sync_bus_added(int /*p_position*/) {}
	virtual void sync_bus_moved(int /*p_bus*/, int /*p_to_pos*/) {}
	virtual void sync_bus_send(int /*p_bus*/, const StringName &/*p_send*/) {}
	virtual void sync_bus_volume_db(int /*p_bus*/, float /*p_volume_db*/) {}
	virtual void sync_bus_solo(int /*p_bus*/, bool /*p_enable*/) {}
	virtual void sync_bus_mute(int /*p_bus*/, bool /*p_enable*/) {}
	virtual ~AudioDriver() {}

	double get_time_since_last_mix();
	double get_time_to_next_mix();

	static SpeakerMode get_speaker_mode_by_total_channels(int p_channels);
	static int get_total_channels_by_speaker_mode(SpeakerMode p_mode);
};

// The fixed registry of drivers; the built-in dummy driver is always its last entry.
class AudioDriverManager {
	friend struct AudioDriverManagerTestAccess;

	static constexpr int MAX_DRIVERS = 10;
	static AudioDriver *drivers[MAX_DRIVERS];
	static int driver_count;
	static AudioDriverDummy dummy_driver;

public:
	static void add_driver(AudioDriver *p_driver);
	// Declares the driver settings, then starts the driver at p_driver or, when that fails or the
	// index is invalid, the first registered driver that starts.
	static void initialize(int p_driver);
	static int get_driver_count();
	static AudioDriver *get_driver(int p_driver);
};

class AudioServer : public Object {
	QNCLASS(AudioServer, Object);
	friend struct AudioServerTestAccess;

public:
	enum {
		AUDIO_DATA_INVALID_ID = -1,
		MAX_CHANNELS_PER_BUS = 4,
		MAX_BUSES_PER_PLAYBACK = 6,
		LOOKAHEAD_FRAMES = 64,
	};

	enum PlaybackType {
		PLAYBACK_TYPE_DEFAULT,
		PLAYBACK_TYPE_STREAM,
		PLAYBACK_TYPE_SAMPLE,
		PLAYBACK_TYPE_MAX,
	};

	typedef void (*AudioCallback)(void *p_userdata);

	enum PlaybackState {
		PAUSED = 0,
		PLAYING = 1,
		FADING_TO_PAUSE = 2,
		FADING_TO_STOP = 3,
		AWAITING_DELETION = 4,
	};

	// The routing of one playback: a plain value, copied whole and never edited once published.
	struct AudioStreamPlaybackBusDetails {
		bool bus_active[MAX_BUSES_PER_PLAYBACK] = {};
		StringName bus[MAX_BUSES_PER_PLAYBACK];
		AudioFrame volume[MAX_BUSES_PER_PLAYBACK][MAX_CHANNELS_PER_BUS];
	};

	struct AudioStreamPlaybackListNode {
		// Written by the main thread, read by the mixer without ordering.
		std::atomic<float> pitch_scale = 0.0f;
		std::atomic<float> highshelf_gain = 0.0f;
		std::atomic<float> attenuation_cutoff_hz = 0.0f;
		Ref<AudioStreamPlayback> stream_playback;
		std::atomic<PlaybackState> state = AWAITING_DELETION;
		// Never null while listed; the main thread swaps in whole new records.
		std::atomic<AudioStreamPlaybackBusDetails *> bus_details = nullptr;
		// The mixer's own: the routing and volumes the previous step used.
		AudioStreamPlaybackBusDetails *prev_bus_details = nullptr;
		AudioFrame lookahead[LOOKAHEAD_FRAMES];
	};

	struct CallbackItem {
		AudioCallback callback = nullptr;
		void *userdata = nullptr;
	};

private:
	struct Bus {
		StringName name;
		// Plain switches that the next mix step reads; set without the lock.
		std::atomic<bool> solo = false;
		std::atomic<bool> mute = false;
		std::atomic<bool> bypass = false;
		bool in_solo_chain = false;

		struct Channel {
			bool touched = false;
			bool active = false;
			AudioFrame peak_volume = AudioFrame(-200, -200);
			Vector<AudioFrame> buffer;
			Vector<Ref<AudioEffectInstance>> effect_instances;
			uint64_t last_audible_frame = 0;
		};
		Vector<Channel> channels;

		struct Effect {
			Ref<AudioEffect> effect;
			bool enabled = false;
			uint64_t process_time_usec = 0;
		};
		Vector<Effect> effects;

		std::atomic<float> volume_db = 0.0f;
		StringName send;
		int cached_index = 0;
	};

	uint32_t mix_buffer_size = 0;
	uint64_t mix_count = 0;
	uint64_t mixed_frames = 0;
	std::atomic<uint64_t> driver_time_usec = 0;
	float channel_disable_threshold_db = 0.0f;
	uint32_t channel_disable_frames = 0;
	int channel_count = 0;
	int pending_frames = 0;
	float playback_speed_scale = 1.0f;
	bool tag_used_audio_streams = false;
	std::atomic<bool> debug_mute = false;

	SafeList<AudioStreamPlaybackListNode *> playback_list;
	SafeList<AudioStreamPlaybackBusDetails *> retired_bus_details;
	SafeList<AudioStreamPlaybackBusDetails *> retired_bus_details_previous;

	Vector<Vector<AudioFrame>> effect_buffers;
	Vector<AudioFrame> playback_mix_buffer;
	Vector<Bus *> buses;
	HashMap<StringName, Bus *> bus_by_name;

	SafeList<CallbackItem *> update_callbacks;
	SafeList<CallbackItem *> mix_callbacks;
	SafeList<CallbackItem *> listener_changed_callbacks;

	LocalVector<Ref<AudioSamplePlayback>> active_sample_playbacks;

	bool input_device_active = false;
	int input_read_position = 0;

	// "audio/general/default_playback_type", re-read only when the settings change.
	mutable ProjectSettings::CachedSetting playback_type_setting;

	static AudioServer *singleton;

	void _mix_step();
	void _mix_step_for_channel(AudioFrame *p_out_buf, AudioFrame *p_source_buf, AudioFrame p_vol_start, AudioFrame p_vol_final, float p_attenuation_filter_cutoff_hz, float p_highshelf_gain);
	AudioFrame *_thread_channel_buffer(int p_bus, int p_buffer);
	void init_channels_and_buffers();
	int _get_channel_count() const;

	// A bus with the creation values, channel buffers sized, no effect instances.
	Bus *_create_bus(const StringName &p_name) const;
	static void _free_bus(Bus *p_bus);
	// p_base, then "p_base 2", "p_base 3"... until no name among the first p_limit buses (-1: all)
	// matches.
	String _unique_bus_name(const String &p_base, int p_limit) const;
	void _update_bus_effects(int p_bus);

	// Builds a routing record from a bus-volume map; null, reported, on a wrong volume vector.
	AudioStreamPlaybackBusDetails *_routing_from_map(const HashMap<StringName, Vector<AudioFrame>> &p_bus_volumes) const;
	int64_t _find_active_sample_playback(const Ref<AudioSamplePlayback> &p_playback) const;
	static void _delete_playback_node(AudioStreamPlaybackListNode *p_node);
	void _cleanup_lists();
	// Effect, mixer and driver times of the frame, for the "servers" profiler.
	void _add_profiler_frame();

	void _restart_input_read_position(int p_ring_size);
	void _emit(const StringName &p_signal, const Variant **p_args, int p_argcount);

protected:
	static void _bind_methods();

public:
	static AudioServer *get_singleton() { return singleton; }

	// Mixing core (the driver's thread).
	void _driver_process(int p_frames, int32_t *p_buffer);
	AudioFrame *thread_get_channel_mix_buffer(int p_bus, int p_buffer);
	bool thread_has_channel_mix_buffer(int p_bus, int p_buffer) const;
	int thread_get_mix_buffer_size() const { return mix_buffer_size; }
	int thread_find_bus_index(const StringName &p_name);
	void set_debug_mute(bool p_mute) { debug_mute.store(p_mute); }
	bool get_debug_mute() const { return debug_mute.load(); }
	AudioStreamPlaybackListNode *_find_playback_list_node(const Ref<AudioStreamPlayback> &p_playback);
	void _delete_stream_playback(const Ref<AudioStreamPlayback> &p_playback);
	void _delete_stream_playback_list_node(AudioStreamPlaybackListNode *p_node);

	// Playback control (any thread but the audio thread).
	void start_playback_stream(const Ref<AudioStreamPlayback> &p_playback, const StringName &p_bus, Vector<AudioFrame> p_volume_db_vector, float p_start_time = 0, float p_pitch_scale = 1);
	void start_playback_stream(const Ref<AudioStreamPlayback> &p_playback, const HashMap<StringName, Vector<AudioFrame>> &p_bus_volumes, float p_start_time = 0, float p_pitch_scale = 1, float p_highshelf_gain = 0, float p_attenuation_cutoff_hz = 0);
	void stop_playback_stream(const Ref<AudioStreamPlayback> &p_playback);
	void set_playback_bus_exclusive(const Ref<AudioStreamPlayback> &p_playback, const StringName &p_bus, Vector<AudioFrame> p_volumes);
	void set_playback_bus_volumes_linear(const Ref<AudioStreamPlayback> &p_playback, const HashMap<StringName, Vector<AudioFrame>> &p_bus_volumes);
	void set_playback_all_bus_volumes_linear(const Ref<AudioStreamPlayback> &p_playback, Vector<AudioFrame> p_volumes);
	void set_playback_pitch_scale(const Ref<AudioStreamPlayback> &p_playback, float p_pitch_scale);
	void set_playback_paused(const Ref<AudioStreamPlayback> &p_playback, bool p_paused);
	void set_playback_highshelf_params(const Ref<AudioStreamPlayback> &p_playback, float p_gain, float p_attenuation_cutoff_hz);
	bool is_playback_active(const Ref<AudioStreamPlayback> &p_playback);
	float get_playback_position(const Ref<AudioStreamPlayback> &p_playback);
	bool is_playback_paused(const Ref<AudioStreamPlayback> &p_playback);
	PlaybackType get_default_playback_type() const;

	bool is_stream_registered_as_sample(const Ref<AudioStream> &p_stream);
	void register_stream_as_sample(const Ref<AudioStream> &p_stream);
	void unregister_stream_as_sample(const Ref<AudioStream> &p_stream);
	void register_sample(const Ref<AudioSample> &p_sample);
	void unregister_sample(const Ref<AudioSample> &p_sample);
	void start_sample_playback(const Ref<AudioSamplePlayback> &p_playback);
	void stop_sample_playback(const Ref<AudioSamplePlayback> &p_playback);
	void set_sample_playback_pause(const Ref<AudioSamplePlayback> &p_playback, bool p_paused);
	bool is_sample_playback_active(const Ref<AudioSamplePlayback> &p_playback);
	double get_sample_playback_position(const Ref<AudioSamplePlayback> &p_playback);
	void update_sample_playback_pitch_scale(const Ref<AudioSamplePlayback> &p_playback, float p_pitch_scale = 0.0f);

	// Buses (main thread).
	void set_bus_count(int p_count);
	int get_bus_count() const { return buses.size(); }
	void remove_bus(int p_index);
	void add_bus(int p_at_pos = -1);
	void move_bus(int p_bus, int p_to_pos);
	void set_bus_name(int p_bus, const String &p_name);
	String get_bus_name(int p_bus) const;
	int get_bus_index(const StringName &p_bus_name) const;
	int get_bus_channels(int p_bus) const;
	void set_bus_volume_db(int p_bus, float p_volume_db);
	float get_bus_volume_db(int p_bus) const;
	void set_bus_volume_linear(int p_bus, float p_volume_linear);
	float get_bus_volume_linear(int p_bus) const;
	void set_bus_send(int p_bus, const StringName &p_send);
	StringName get_bus_send(int p_bus) const;
	void set_bus_solo(int p_bus, bool p_enable);
	bool is_bus_solo(int p_bus) const;
	void set_bus_mute(int p_bus, bool p_enable);
	bool is_bus_mute(int p_bus) const;
	void set_bus_bypass_effects(int p_bus, bool p_enable);
	bool is_bus_bypassing_effects(int p_bus) const;
	void add_bus_effect(int p_bus, const Ref<AudioEffect> &p_effect, int p_at_pos = -1);
	void remove_bus_effect(int p_bus, int p_effect);
	int get_bus_effect_count(int p_bus);
	Ref<AudioEffect> get_bus_effect(int p_bus, int p_effect);
	Ref<AudioEffectInstance> get_bus_effect_instance(int p_bus, int p_effect, int p_channel = 0);
	void swap_bus_effects(int p_bus, int p_effect, int p_by_effect);
	void set_bus_effect_enabled(int p_bus, int p_effect, bool p_enabled);
	bool is_bus_effect_enabled(int p_bus, int p_effect) const;
	float get_bus_peak_volume_left_db(int p_bus, int p_channel) const;
	float get_bus_peak_volume_right_db(int p_bus, int p_channel) const;
	bool is_bus_channel_active(int p_bus, int p_channel) const;

	// Bus layouts.
	Ref<AudioBusLayout> generate_bus_layout() const;
	void set_bus_layout(const Ref<AudioBusLayout> &p_bus_layout);

	// Lifecycle.
	void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const override;
	virtual void init();
	virtual void finish();
	virtual void update();
	virtual void load_default_bus_layout();
	virtual void lock();
	virtual void unlock();
	virtual AudioDriver::SpeakerMode get_speaker_mode() const;
	virtual float get_mix_rate() const;
	virtual float get_input_mix_rate() const;
	virtual float read_output_peak_db() const { return 0; }
	virtual double get_output_latency() const;
	virtual double get_time_to_next_mix() const;
	virtual double get_time_since_last_mix() const;

	void add_update_callback(AudioCallback p_callback, void *p_userdata);
	void remove_update_callback(AudioCallback p_callback, void *p_userdata);
	void add_mix_callback(AudioCallback p_callback, void *p_userdata);
	void remove_mix_callback(AudioCallback p_callback, void *p_userdata);
	void add_listener_changed_callback(AudioCallback p_callback, void *p_userdata);
	void remove_listener_changed_callback(AudioCallback p_callback, void *p_userdata);
	void notify_listener_changed();

	String get_driver_name() const;
	uint64_t get_mix_count() const { return mix_count; }
	uint64_t get_mixed_frames() const { return mixed_frames; }
	PackedStringArray get_output_device_list();
	String get_output_device();
	void set_output_device(const String &p_name);
	PackedStringArray get_input_device_list();
	String get_input_device();
	void set_input_device(const String &p_name);
	void set_playback_speed_scale(float p_scale);
	float get_playback_speed_scale() const { return playback_speed_scale; }
	void set_enable_tagging_used_audio_streams(bool p_enable) { tag_used_audio_streams = p_enable; }

	Error set_input_device_active(bool p_is_active);
	int get_input_buffer_length_frames();
	int get_input_frames_available();
	PackedVector2Array get_input_frames(int p_frames);

	AudioServer();
	~AudioServer() override;
};

// A saved set of buses: names, switches, volumes, sends and effect chains, stored under the
// property keys "bus/<index>/<field>" and "bus/<index>/effect/<index>/<field>".
class AudioBusLayout : public Resource {
	QNCLASS(AudioBusLayout, Resource);
	friend class AudioServer;

	struct LayoutBus {
		StringName name;
		bool solo = false;
		bool mute = false;
		bool bypass = false;

		struct LayoutEffect {
			Ref<AudioEffect> effect;
			bool enabled = false;
		};
		Vector<LayoutEffect> effects;

		float volume_db = 0.0f;
		StringName send;
	};

	Vector<LayoutBus> buses;

protected:
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	void _get_property_list(List<PropertyInfo> *p_list) const;

public:
	AudioBusLayout();
};


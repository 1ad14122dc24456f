#pragma once
// Tweens animate values over time in steps, driven by the scene tree and honouring pause.
//
//   auto tw = node->create_tween();
//   tw->tween_property<Vec2>([n] { return n->position(); }, [n](Vec2 p) { n->set_position(p); },
//                            {100, 40}, 0.3).set_trans(Trans::Sine).set_ease(Ease::Out);
//   tw->tween_interval(0.5);
//   tw->tween_callback([n] { n->queue_free(); });
//
// Each tween_* call appends a step that starts when the previous one has finished; parallel()
// joins the next call to the current step, set_parallel() makes all following calls join.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vec2.hpp"
#include "engine/math/vec3.hpp"

namespace eng {

class Node;
class SceneTree;

enum class Trans : uint8_t { Linear, Sine, Quad, Cubic, Back, Elastic };
enum class Ease : uint8_t { In, Out, InOut };
enum class TweenPauseMode : uint8_t {
  Bound,    // like the bound node (a tween without a node stops while the tree is paused)
  Stop,     // stops while the tree is paused
  Process,  // runs while paused too
};
enum class TweenProcessMode : uint8_t { Idle, Physics };

// Eased progress for t in 0..1.
double ease_value(Trans trans, Ease ease, double t);

inline double interpolate(double a, double b, double w) { return a + (b - a) * w; }
inline float interpolate(float a, float b, double w) { return static_cast<float>(a + (b - a) * w); }
inline int interpolate(int a, int b, double w) { return static_cast<int>(a + (b - a) * w); }
inline Vec2 interpolate(Vec2 a, Vec2 b, double w) { return a.lerp(b, static_cast<float>(w)); }
inline Vec3 interpolate(Vec3 a, Vec3 b, double w) { return a.lerp(b, static_cast<float>(w)); }
inline Color interpolate(const Color& a, const Color& b, double w) { return a.lerp(b, static_cast<float>(w)); }
inline Color add_relative(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class T>
T add_relative(const T& a, const T& b) { return a + b; }

class Tweener {
 public:
  virtual ~Tweener() = default;
  // Called when its step begins (each loop again).
  virtual void start(Trans default_trans, Ease default_ease) = 0;
  // Advances by dt; returns the time left over once finished, or a negative value while running.
  virtual double advance(double dt) = 0;
};

template <class T>
class PropertyTweener final : public Tweener {
 public:
  PropertyTweener(std::function<T()> get, std::function<void(T)> set, T final_value, double duration)
      : get_(std::move(get)), set_(std::move(set)), final_(final_value), duration_(duration) {}

  PropertyTweener& from(T value) { from_ = value; return *this; }
  PropertyTweener& from_current() { from_.reset(); return *this; }
  PropertyTweener& as_relative() { relative_ = true; return *this; }
  PropertyTweener& set_trans(Trans trans) { trans_ = trans; return *this; }
  PropertyTweener& set_ease(Ease ease) { ease_ = ease; return *this; }
  PropertyTweener& set_delay(double delay) { delay_ = delay; return *this; }

  void start(Trans default_trans, Ease default_ease) override {
    elapsed_ = 0.0;
    initial_ = from_ ? *from_ : (get_ ? get_() : final_);
    target_ = relative_ ? add_relative(initial_, final_) : final_;
    use_trans_ = trans_.value_or(default_trans);
    use_ease_ = ease_.value_or(default_ease);
  }

  double advance(double dt) override {
    elapsed_ += dt;
    if (elapsed_ < delay_) return -1.0;
    double t = duration_ > 0.0 ? (elapsed_ - delay_) / duration_ : 1.0;
    if (t >= 1.0) {
      set_(target_);
      return elapsed_ - delay_ - duration_;
    }
    set_(interpolate(initial_, target_, ease_value(use_trans_, use_ease_, t)));
    return -1.0;
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T final_;
  double duration_;
  std::optional<T> from_;
  bool relative_ = false;
  std::optional<Trans> trans_;
  std::optional<Ease> ease_;
  double delay_ = 0.0;
  double elapsed_ = 0.0;
  T initial_{};
  T target_{};
  Trans use_trans_ = Trans::Linear;
  Ease use_ease_ = Ease::InOut;
};

class IntervalTweener final : public Tweener {
 public:
  explicit IntervalTweener(double duration) : duration_(duration) {}
  void start(Trans, Ease) override { elapsed_ = 0.0; }
  double advance(double dt) override {
    elapsed_ += dt;
    return elapsed_ >= duration_ ? elapsed_ - duration_ : -1.0;
  }

 private:
  double duration_;
  double elapsed_ = 0.0;
};

class CallbackTweener final : public Tweener {
 public:
  explicit CallbackTweener(std::function<void()> call) : call_(std::move(call)) {}
  CallbackTweener& set_delay(double delay) { delay_ = delay; return *this; }
  void start(Trans, Ease) override { elapsed_ = 0.0; }
  double advance(double dt) override {
    elapsed_ += dt;
    if (elapsed_ < delay_) return -1.0;
    call_();
    return elapsed_ - delay_;
  }

 private:
  std::function<void()> call_;
  double delay_ = 0.0;
  double elapsed_ = 0.0;
};

class Tween : public Object {
 public:
  Tween() = default;

  template <class T>
  PropertyTweener<T>& tween_property(std::function<T()> get, std::function<void(T)> set, T final_value, double duration) {
    return append(std::make_unique<PropertyTweener<T>>(std::move(get), std::move(set), final_value, duration));
  }
  // Animates a plain member of the bound node (the tween dies with the node, so the pointer stays good).
  template <class T>
  PropertyTweener<T>& tween_member(T* member, T final_value, double duration) {
    return tween_property<T>([member] { return *member; }, [member](T v) { *member = v; }, final_value, duration);
  }
  template <class T>
  PropertyTweener<T>& tween_method(std::function<void(T)> set, T from, T to, double duration) {
    return tween_property<T>(nullptr, std::move(set), to, duration).from(from);
  }
  IntervalTweener& tween_interval(double duration) {
    return append(std::make_unique<IntervalTweener>(duration));
  }
  CallbackTweener& tween_callback(std::function<void()> call) {
    return append(std::make_unique<CallbackTweener>(std::move(call)));
  }

  Tween& set_parallel(bool parallel = true) { all_parallel_ = parallel; return *this; }
  Tween& parallel() { join_next_ = true; return *this; }
  Tween& chain() { join_next_ = false; break_next_ = true; return *this; }
  // 0 loops forever; 1 (the default) plays once.
  Tween& set_loops(int loops = 0) { loops_ = loops; return *this; }
  Tween& set_trans(Trans trans) { default_trans_ = trans; return *this; }
  Tween& set_ease(Ease ease) { default_ease_ = ease; return *this; }
  Tween& set_speed_scale(double scale) { speed_scale_ = scale; return *this; }
  Tween& set_pause_mode(TweenPauseMode mode) { pause_mode_ = mode; return *this; }
  Tween& set_process_mode(TweenProcessMode mode) { process_mode_ = mode; return *this; }
  Tween& set_ignore_time_scale(bool ignore = true) { ignore_time_scale_ = ignore; return *this; }
  Tween& bind_node(Node* node);

  void pause() { running_ = false; }
  void play() { running_ = true; }
  // Stops it for good; it never fires `finished`.
  void kill() { valid_ = false; running_ = false; }
  bool is_running() const { return running_ && valid_; }
  bool is_valid() const { return valid_; }
  int loops_done() const { return loops_done_; }
  TweenPauseMode pause_mode() const { return pause_mode_; }
  TweenProcessMode process_mode() const { return process_mode_; }
  bool ignores_time_scale() const { return ignore_time_scale_; }
  Node* bound_node() const { return bound_.get(); }
  bool is_bound() const { return has_bound_; }

  // Advances by dt; false once the tween has finished or was killed.
  bool custom_step(double dt);

  Signal<> finished;
  Signal<int> loop_finished;
  Signal<int> step_finished;

 private:
  template <class W>
  W& append(std::unique_ptr<W> tweener) {
    W& ref = *tweener;
    bool join = (all_parallel_ || join_next_) && !steps_.empty() && !break_next_;
    if (!join) steps_.emplace_back();
    steps_.back().push_back(std::move(tweener));
    join_next_ = false;
    break_next_ = false;
    return ref;
  }
  void start_step();

  std::vector<std::vector<std::unique_ptr<Tweener>>> steps_;
  std::vector<bool> step_done_;
  size_t current_ = 0;
  bool step_started_ = false;
  bool all_parallel_ = false;
  bool join_next_ = false;
  bool break_next_ = false;
  int loops_ = 1;
  int loops_done_ = 0;
  Trans default_trans_ = Trans::Linear;
  Ease default_ease_ = Ease::InOut;
  double speed_scale_ = 1.0;
  TweenPauseMode pause_mode_ = TweenPauseMode::Bound;
  TweenProcessMode process_mode_ = TweenProcessMode::Idle;
  bool ignore_time_scale_ = false;
  Weak<Node> bound_;
  bool has_bound_ = false;
  bool running_ = true;
  bool valid_ = true;
};

}  // namespace eng

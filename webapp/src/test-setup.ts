/**
 * jsdom has no Web Animations API, which Svelte's transitions drive. This stand-in
 * finishes each animation after its duration on the (possibly fake) timers, so that
 * component tests see elements leave exactly as they do in a browser.
 */
if (typeof Element.prototype.animate !== "function") {
  Element.prototype.animate = function animate(
    _keyframes: Keyframe[] | PropertyIndexedKeyframes | null,
    options?: number | KeyframeAnimationOptions,
  ): Animation {
    const duration = Number(typeof options === "number" ? options : (options?.duration ?? 0)) || 0;
    const animation = {
      currentTime: 0,
      effect: null,
      playState: "running",
      onfinish: null as ((event: AnimationPlaybackEvent) => void) | null,
      cancel() {
        clearTimeout(timer);
        animation.playState = "idle";
      },
    };
    const timer = setTimeout(() => {
      animation.currentTime = duration;
      animation.playState = "finished";
      animation.onfinish?.({} as AnimationPlaybackEvent);
    }, duration);
    return animation as unknown as Animation;
  };
}

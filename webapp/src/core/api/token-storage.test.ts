import { get } from "svelte/store";
import { describe, expect, it } from "vitest";
import { createTokenStorage } from "./token-storage";

describe("token storage", () => {
  it("writes, publishes and clears both tokens; a null removes its key", () => {
    const storage = createTokenStorage(() => window.localStorage);
    localStorage.clear();

    storage.setTokens({ accessToken: "a1", refreshToken: "r1" });
    expect(storage.getTokens()).toEqual({ accessToken: "a1", refreshToken: "r1" });
    expect(get(storage.accessToken)).toBe("a1");
    expect(get(storage.refreshToken)).toBe("r1");

    storage.setTokens({ accessToken: "a2", refreshToken: null });
    expect(localStorage.getItem("refreshToken")).toBeNull();
    expect(localStorage.getItem("accessToken")).toBe("a2");

    storage.clearTokens();
    expect(storage.getTokens()).toEqual({ accessToken: null, refreshToken: null });
    expect(get(storage.accessToken)).toBeNull();
  });

  it("swallows storage failures", () => {
    const storage = createTokenStorage(() => {
      throw new DOMException("denied", "SecurityError");
    });
    expect(storage.getTokens()).toEqual({ accessToken: null, refreshToken: null });
    expect(() => storage.setTokens({ accessToken: "a", refreshToken: "r" })).not.toThrow();
    expect(() => storage.clearTokens()).not.toThrow();
  });
});

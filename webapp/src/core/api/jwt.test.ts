import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { isTokenExpired } from "./jwt";
import { tokenExpiringIn } from "./testing/fake-service";

function withPayload(payload: string): string {
  return `header.${payload}.signature`;
}

describe("isTokenExpired", () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2026-03-01T12:00:00Z"));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  const now = Date.parse("2026-03-01T12:00:00Z") / 1000;
  // {"exp":N} with a payload whose Base64url text uses "-" and "_" and drops its padding.
  const urlSafe = btoa(JSON.stringify({ exp: now + 3600, name: "ÿ?>" }))
    .replace(/\+/g, "-")
    .replace(/\//g, "_")
    .replace(/=+$/, "");

  it.each<[string, () => string | null, boolean]>([
    ["no token", () => null, true],
    ["an empty token", () => "", true],
    ["a token without a payload part", () => "only-one-part", true],
    ["a payload that is not Base64", () => withPayload("%%%"), true],
    ["a payload that is not JSON", () => withPayload(btoa("not json")), true],
    ["a payload without exp", () => withPayload(btoa('{"sub":"x"}')), true],
    ["an exp that is not a number", () => withPayload(btoa('{"exp":"soon"}')), true],
    ["an exp in the past", () => tokenExpiringIn(-1), true],
    ["an exp 20 seconds ahead (inside the margin)", () => tokenExpiringIn(20), true],
    ["an exp 31 seconds ahead", () => tokenExpiringIn(31), false],
    ["an exp an hour ahead, Base64url without padding", () => withPayload(urlSafe), false],
  ])("%s", (_, token, expired) => {
    expect(isTokenExpired(token())).toBe(expired);
  });
});

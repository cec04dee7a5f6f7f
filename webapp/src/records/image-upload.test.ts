/**
 * Upload rules. jsdom has no canvas or image decoding, so scaling is tested
 * through its size rule, and the transport is a stand-in for `fetch`.
 */
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { getSDK, initSDK } from "../core/api/client";
import { json, tokenExpiringIn } from "../core/api/testing/fake-service";
import { serviceBaseUrl } from "../core/config";
import { fitInBox, IMAGE_PRESETS, jpegFileName, uploadFile } from "./image-upload";

beforeAll(async () => {
  await initSDK({ fetch: async () => json({}), signOut: async () => {} });
});

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("image scaling", () => {
  it.each([
    ["landscape into the standard box", 4000, 3000, IMAGE_PRESETS.standard, 1024, 768],
    ["portrait into the large box", 3000, 4000, IMAGE_PRESETS.large, 1200, 1600],
    ["odd size rounded", 3001, 2001, IMAGE_PRESETS.full, 1920, 1280],
    ["smaller than the box: never scaled up", 800, 600, IMAGE_PRESETS.full, 800, 600],
  ])("%s", (_, width, height, preset, expectedWidth, expectedHeight) => {
    expect(fitInBox(width, height, preset)).toEqual({
      width: expectedWidth,
      height: expectedHeight,
    });
  });

  it.each([
    ["photo.png", "photo.jpg"],
    ["my.car.HEIC", "my.car.jpg"],
    ["scan", "scan.jpg"],
    [".hidden", ".hidden.jpg"],
  ])("%s is re-encoded as %s", (name, expected) => {
    expect(jpegFileName(name)).toBe(expected);
  });
});

describe("upload", () => {
  it('posts the part "file" with the bearer token straight to the service', async () => {
    const token = tokenExpiringIn(3600);
    (await getSDK()).setTokens({ accessToken: token, refreshToken: "r" });
    const fetch = vi.fn(async (..._: unknown[]) => json({ url: "/files/logo.jpg" }));
    vi.stubGlobal("fetch", fetch);

    const answer = await uploadFile("/upload/b1/logo", new File(["x"], "logo.jpg"));

    expect(answer).toEqual({ url: "/files/logo.jpg" });
    const [url, init] = fetch.mock.calls[0] as [string, RequestInit];
    expect(url).toBe(`${serviceBaseUrl()}/upload/b1/logo`);
    expect((init.headers as Record<string, string>)["Authorization"]).toBe(`Bearer ${token}`);
    expect((init.body as FormData).get("file")).toBeInstanceOf(File);
  });

  it.each([
    [
      "a refusal",
      async () => json({ message: "Too big", type: "BAD_REQUEST", source: "INTERNAL" }, 413),
      "BAD_REQUEST",
    ],
    [
      "no connection",
      async () => Promise.reject(new TypeError("Failed to fetch")),
      "NETWORK_ERROR",
    ],
  ])("%s reports uploadFailed", async (_, transport, type) => {
    vi.stubGlobal("fetch", vi.fn(transport));
    await expect(uploadFile("/upload/b1/logo", new File(["x"], "a.jpg"))).rejects.toMatchObject({
      message: "uploadFailed",
      type,
    });
  });
});

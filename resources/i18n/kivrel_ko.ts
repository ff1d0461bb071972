<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>서버에 연결할 수 없습니다. 네트워크를 확인한 뒤 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>인증 코드 이메일을 보내지 못했습니다. 잠시 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>인증 코드가 올바르지 않거나 만료되었습니다. 새로 받으십시오.</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>인증 코드를 너무 많이 잘못 입력했습니다. 인증 코드를 새로 받으십시오.</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>요청이 너무 많습니다. %1초 후에 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>요청이 너무 많습니다. 잠시 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>로그인이 만료되었습니다. 다시 로그인하십시오.</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>서버가 알 수 없는 응답을 보냈습니다. 잠시 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>이메일 주소 형식이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>웹 페이지에서 이 로그인을 거부했습니다.</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>로그인 대기 시간이 초과되었습니다(확인 코드는 10분 동안 유효). &apos;브라우저에서 로그인&apos;을 다시 클릭하십시오.</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>이 버전은 브라우저 로그인을 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>작업에 실패했습니다(%1).</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>다른 파일을 업로드하는 중입니다. 잠시 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>업로드를 취소했습니다.</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>파일을 읽지 못해 업로드할 수 없습니다.</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>클라우드 공유를 사용하려면 먼저 계정에 로그인하십시오.</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>클라우드 저장 공간은 구독 후 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>클라우드 저장 공간 구독이 만료되어 읽기 전용이며, 더 이상 업로드할 수 없습니다.</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>클라우드 저장 공간이 가득 찼습니다. 먼저 파일을 몇 개 삭제하십시오.</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>파일이 너무 커서 파일 하나의 크기 한도를 넘었습니다.</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>이 유형의 파일은 아직 공유할 수 없습니다.</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>이 파일에서 안전 검사용 이미지를 만들 수 없습니다. 다른 파일로 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>이 파일은 검토 중이라 지금은 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>유효 기간은 미래 시점이어야 하며 10년을 넘을 수 없습니다.</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>암호는 4–64자여야 합니다.</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>이 이미지는 자동 안전 검사를 통과하지 못해(또는 신고되어) 공유 링크를 만들 수 없습니다. 잘못된 판정이라면 다음으로 문의하십시오: </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>네트워크 연결 실패</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>로그인 안 됨 또는 로그인 만료</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>클라우드 저장 공간 구독 없음</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>클라우드 저장 공간 구독 만료</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>클라우드 저장 공간 가득 참</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>파일이 너무 큼</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>지원하지 않는 파일 유형</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>자동 안전 검사 통과 못 함(또는 신고됨)</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>안전 검사용 이미지를 만들 수 없음</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>구독 중</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>결제 실패</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>만료됨(읽기 전용)</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>만료됨</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>구독 안 함</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>다음 갱신: %1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>구독 유효</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>용량 %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>스토어에서 결제를 다시 시도하고 있습니다. &apos;구독 관리&apos;에서 결제 수단을 확인하세요.</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>%1까지 사용할 수 있으며 이후에는 읽기 전용이 됩니다.</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>구독이 취소되었습니다.</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>기존 내용을 내려받거나 삭제할 수 있습니다. 다시 구독하면 업로드와 동기화가 재개됩니다.</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>읽기 전용 보존 기간이 지나 클라우드 내용이 삭제됩니다. 다시 구독하면 다시 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>클라우드를 구독하면 스크린샷과 녹화를 업로드하고 공유 링크를 만들며 여러 기기에서 설정을 동기화할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>소프트 도트</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>흐르는 그라데이션</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>유체 아트</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>격자 배열</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>마카롱</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>별밤 보라</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>피치</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>바다 소금</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>석양</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>저녁노을</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>민트</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>라벤더</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>오로라</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>코랄</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>보랏빛 밤</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>바다</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>해넘이</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>숲</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>사이버</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>밤하늘</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>새벽 안개</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>레트로</translation>
    </message>
    <message>
        <source>糖果</source>
        <translation>캔디</translation>
    </message>
</context>
<context>
    <name>CursorPreset</name>
    <message>
        <source>基础</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>밝은 색</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>원형</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>손 모양</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>채운 화살표</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>선 화살표</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>好</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>使用</source>
        <translation>사용</translation>
    </message>
</context>
<context>
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>메모리가 부족하여 스크롤 캡처를 중단했습니다.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>명령줄 옵션 도움말을 표시합니다.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 관련 옵션을 포함한 도움말을 표시합니다.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>버전 정보를 표시합니다.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Kivrel 快捷键注册失败</source>
        <translation>Kivrel 단축키를 등록하지 못했습니다</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>X11 세션이 필요합니다</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>Kivrel로 스크린샷을 찍으려면 X11(Xorg) 세션이 필요합니다.</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>로그아웃한 뒤 로그인 화면에서 X11(Xorg) 세션을 선택해 다시 로그인하고, 스크린샷을 다시 찍으십시오.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>스크린샷</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>스크롤 캡처</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>화면 녹화</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>가이드 녹화</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>클립보드 고정</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>스크린샷 기록</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>이미지 편집</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>텍스트 인식</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>&apos;%1&apos;과(와) 충돌</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>영역 선택…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>특정 앱만 녹화:</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>아직 가이드가 없습니다</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1(%2단계)</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>화면 녹화 중지</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>가이드 녹화 중지(%1단계)</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>가이드 녹화 범위</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>고정 이미지 모두 닫기</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>고정 이미지 클릭 통과 해제</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>스크린샷 기록…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>이미지 편집…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>녹화 파일 열기…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>최근 가이드</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>설정…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>계정…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>사용 설명서…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>피드백 보내기…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>업데이트 확인…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Kivrel 종료</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>셀 너비</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>셀 높이</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>진폭</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>모서리 둥글기</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>윤곽선</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>캔버스 회전</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>셀 회전</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>노이즈</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>물결</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>사용자 지정 색</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>원래 색</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>클릭하여 이미지를 선택하거나 여기로 끌어 놓으십시오</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>PNG / JPG / WebP / BMP / GIF 지원</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>이미지 없음</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1단계</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>오늘</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>최근 3일</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>최근 7일</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>고정됨</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>편집됨</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>공유됨</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>미완료</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>가져옴</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>내보냄</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>가이드</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>클릭하여 태그 &apos;%1&apos; 제거</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation>HTML 내보내기</translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation>HTML 문서 (*.html)</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>PDF 내보내기</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>PDF 문서 (*.pdf)</translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation>Markdown 내보내기</translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation>Markdown 문서 (*.md)</translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation>Word 내보내기</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Word 문서 (*.docx)</translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation>PowerPoint 내보내기</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation>PowerPoint 프레젠테이션 (*.pptx)</translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation>SCORM 패키지 내보내기</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation>SCORM 1.2 패키지 (*.zip)</translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation>JSON 내보내기</translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>JSON 파일 (*.json)</translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>(제목 없음)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>선 두께(마우스를 올리고 휠로 조절)</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>창에 맞추기</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>실제 크기(100%)</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>写入文件失败：%1</source>
        <translation>파일을 쓰지 못했습니다: %1</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>저장할 이미지가 없습니다</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>저장 폴더가 지정되지 않았습니다</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>폴더를 만들 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>共 %1 步</source>
        <translation>총 %1단계</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>팁</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>참고</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>ko</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>PDF 문서를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>이미지 폴더를 만들 수 없습니다: %1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>이미지를 쓸 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>가이드를 녹화하려면 바탕 화면 어디에서든 마우스 클릭을 감지해야 하지만, 현재 데스크톱 세션(Wayland)에서는 허용되지 않습니다. 로그인 화면에서 X11 세션(예: &apos;GNOME on Xorg&apos;)을 선택한 뒤 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>가이드 폴더를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>선택 영역 %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>프레임을 가져올 수 없습니다(&apos;화면 기록&apos; 권한 필요)</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>마우스 클릭을 감지할 수 없습니다</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>버튼</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>링크</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>드롭다운 메뉴</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>메뉴</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>메뉴 항목</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>라디오 버튼</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>입력란</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>탭</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>목록 항목</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>키 누르기</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>%1 누르기</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>%1에서 %2 누르기</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>더블 클릭</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>%1에서 더블 클릭</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>오른쪽 클릭</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>%1에서 오른쪽 클릭</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>클릭</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>%1에서 클릭</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>&apos;%1&apos; 오른쪽 클릭</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>&apos;%1&apos; %2 오른쪽 클릭</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>&apos;%1&apos; 더블 클릭</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>&apos;%1&apos; %2 더블 클릭</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>&apos;%1&apos; 클릭</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>&apos;%1&apos; %2 클릭</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>%1 사용 방법</translation>
    </message>
    <message>
        <source>操作指南 %1</source>
        <translation>가이드 %1</translation>
    </message>
</context>
<context>
    <name>VideoEditWindow</name>
    <message>
        <source>左上</source>
        <translation>왼쪽 위</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>위쪽</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>오른쪽 위</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>가운데</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>오른쪽</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>아래쪽</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>오른쪽 아래</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>최대화</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>화면 기록 권한이 허용되지 않았습니다</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>화면을 읽을 수 없습니다</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>잘못된 키 조합</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>지원하지 않는 키</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>다른 앱에서 이미 사용 중인 단축키입니다</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>등록 실패(오류 코드 %1)</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>X 디스플레이 서버에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>X 디스플레이 서버가 XInput2를 지원하지 않아 입력을 감지할 수 없습니다</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>입력 이벤트를 감지할 수 없습니다</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>&apos;입력 모니터링&apos; 권한이 허용되지 않았습니다</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>디스플레이 화면을 캡처하지 못했습니다</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>캡처할 디스플레이가 없습니다</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>화면 기록 권한이 허용되지 않았습니다</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>화면 캡처 시간이 초과되었습니다</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>화면 기록 권한이 허용되지 않았습니다</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>알 수 없는 오류</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>贴图</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>클립보드에 고정할 내용이 없습니다</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>스크린샷 실패</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>화면 캡처가 %1초 안에 끝나지 않아 취소했습니다. 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>편집할 이미지 선택</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>열 수 없음</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>이미지를 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>스크린샷 기록</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>이미지 파일이 더 이상 없어 기록에서 이 항목을 삭제했습니다</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>기록 업데이트</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>새 스크린샷</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>스크린샷이 기록에 저장되지 않았습니다(%1). 디스크 여유 공간과 %2 폴더의 쓰기 권한을 확인하십시오.</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>스크린샷 기록 색인 파일에 손상된 텍스트가 있어 대체 문자로 읽었으며, 항목 %n개를 모두 유지했습니다. 원본 파일은 %1(으)로 보관했습니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>스크린샷 기록 색인 파일이 손상되어 %1(으)로 옮기고, 백업에서 항목 %n개를 복원했습니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>스크린샷 기록 색인 파일이 손상되어 %1(으)로 옮겼습니다. 사용할 수 있는 백업이 없습니다.</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>스크린샷 %n개를 추가로 찾아 기록에 되돌려 놓았습니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>이 기록 항목의 이미지 파일이 없습니다</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>스크린샷 저장</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>이미지 (*.png *.jpg)</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>화면 녹화 실패</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>화면 녹화 권한</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>녹화</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>카메라를 사용할 수 없음</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>마이크 권한 없음</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>카메라 권한 없음</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>시스템 설정 › 개인정보 보호 및 보안 › 마이크에서 Kivrel을 허용한 뒤 녹화를 다시 시작하십시오</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>시스템 설정 › 개인정보 보호 및 보안 › 카메라에서 Kivrel을 허용한 뒤 녹화를 다시 시작하십시오</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>권한을 받지 못했습니다</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>나중에 시스템 설정 › 개인정보 보호 및 보안에서 켤 수 있습니다</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>가이드 녹화</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>진행 중인 스크린샷이나 화면 녹화를 먼저 끝내십시오.</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>가이드를 저장했습니다. 트레이 메뉴의 &apos;최근 가이드&apos;에서 열 수 있습니다.</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>가이드를 저장하지 못했습니다(%1): %2</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>내보내기 완료</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>녹화 파일을 열 수 없습니다</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>녹화 파일 열기</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Kivrel 녹화 / 동영상 (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>파일이 없습니다: %1</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>녹화 파일이 저장되지 않음</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>화면 녹화</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>파일이 아닙니다: %1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>가이드</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>가이드를 열 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudLinks</name>
    <message>
        <source>分享链接已被下架</source>
        <translation>공유 링크가 내려졌습니다</translation>
    </message>
    <message>
        <source>「%1」未通过自动安全检查，链接已失效。</source>
        <translation>“%1” 파일이 자동 안전 검사를 통과하지 못해 링크가 비활성화되었습니다.</translation>
    </message>
    <message>
        <source>%1 个文件未通过自动安全检查，链接已失效。</source>
        <translation>%1개 파일이 자동 안전 검사를 통과하지 못해 링크가 비활성화되었습니다.</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>설정 변경 실패</translation>
    </message>
    <message>
        <source>链接已更新</source>
        <translation>링크를 업데이트했습니다</translation>
    </message>
    <message>
        <source> · 已设置密码</source>
        <translation> · 비밀번호 설정됨</translation>
    </message>
    <message>
        <source> · 无密码</source>
        <translation> · 비밀번호 없음</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>작업 실패</translation>
    </message>
    <message>
        <source>链接已失效</source>
        <translation>링크가 비활성화되었습니다</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>방문자는 더 이상 열 수 없으며 클라우드 파일은 유지됩니다</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>삭제 실패</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>클라우드에서 삭제됨</translation>
    </message>
    <message>
        <source>链接已失效，本机历史记录仍保留</source>
        <translation>링크가 비활성화되었으며 로컬 기록은 유지됩니다</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>이름 변경 실패</translation>
    </message>
    <message>
        <source>已重命名</source>
        <translation>이름을 변경했습니다</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudUploads</name>
    <message>
        <source>分享失败</source>
        <translation>공유 실패</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <translation>업로드 중…</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>업로드 완료</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>업로드 실패</translation>
    </message>
    <message>
        <source>Kivrel · 上传完成</source>
        <translation>Kivrel · 업로드 완료</translation>
    </message>
    <message>
        <source>Kivrel · 正在上传 %1%</source>
        <translation>Kivrel · 업로드 중 %1%</translation>
    </message>
    <message>
        <source>Kivrel 录屏 %1.%2</source>
        <translation>Kivrel 화면 녹화 %1.%2</translation>
    </message>
    <message>
        <source>%1 个文件上传完成</source>
        <translation>파일 %1개 업로드 완료</translation>
    </message>
    <message>
        <source>%1 条链接已复制</source>
        <translation>링크 %1개 복사됨</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>쓰기 실패</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>디스크가 가득 찼습니다: %1이(가) 있는 디스크에 여유 공간이 없습니다</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>디스크가 가득 찼습니다: %1이(가) 있는 디스크에 최소 %2의 여유 공간이 필요합니다</translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>시스템 트레이가 없습니다. 이 창에서 Kivrel을 사용하십시오</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>화면 녹화를 사용할 수 없음: 녹화 구성 요소를 불러올 수 없습니다</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>녹화 폴더를 만들 수 없습니다: %1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>카메라로 녹화할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>입력 모니터링 권한이 없어 이번 녹화에는 마우스와 키가 기록되지 않습니다. 시스템 설정 › 개인정보 보호 및 보안 › 입력 모니터링에서 Kivrel을 허용한 뒤 다시 녹화하십시오.</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>녹화가 시작되지 않았습니다: 녹화 구성 요소가 응답하지 않습니다</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>마이크 권한 없음: 시스템 설정 › 개인정보 보호 및 보안 › 마이크에서 Kivrel을 허용하십시오</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>녹화 실패</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>녹화 조각을 합치지 못했습니다: %1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>GIF 저장</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>녹화 파일 저장</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF 애니메이션 (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4 동영상 (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>GIF 만드는 중…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>GIF를 만들지 못했습니다: %1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>%1이(가) 가득 차서 녹화 파일을 저장하지 못했습니다(녹화 파일은 그대로 남아 있습니다). 다른 위치를 선택하세요.</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>중단된 녹화 %n개를 복구했습니다(마지막 중단: %1). 기록에서 열 수 있습니다.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>바둑판식</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>오른쪽 아래</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>오른쪽 위</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>왼쪽 위</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>위쪽 가운데</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>아래쪽 가운데</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>가운데</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>时分秒</source>
        <translation>시각</translation>
    </message>
    <message>
        <source>年</source>
        <translation>연</translation>
    </message>
    <message>
        <source>月</source>
        <translation>월</translation>
    </message>
    <message>
        <source>日</source>
        <translation>일</translation>
    </message>
    <message>
        <source>时</source>
        <translation>시</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>시(12시간)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>분</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>초</translation>
    </message>
    <message>
        <source>上午/下午</source>
        <translation>오전/오후</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::OcrService</name>
    <message>
        <source>找不到 OCR 模型（运行 scripts/fetch_ocr_models.sh 下载到 models/ocr/）</source>
        <translation>OCR 모델을 찾을 수 없습니다(scripts/fetch_ocr_models.sh를 실행해 models/ocr/에 내려받으십시오)</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>OCR 모델을 불러오지 못했습니다: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>OCR 모델을 불러오지 못했습니다</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>OCR 모델 파일이 없습니다: %1(scripts/fetch_ocr_models.sh를 실행하십시오)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>%1을(를) 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>인식 사전이 비어 있습니다: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>OCR 모델을 불러오지 못했습니다: %1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>텍스트 인식 엔진이 준비되지 않았습니다</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>이미지가 너무 작습니다</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>이미지를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>det 没有输出</source>
        <translation>텍스트 감지 결과가 없습니다</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>텍스트 감지 결과의 형태가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>텍스트 감지 결과가 입력보다 작습니다</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>텍스트 감지 실패: %1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>텍스트 인식 결과가 없습니다</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>텍스트 인식 결과의 형태가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>텍스트 인식 결과가 비어 있습니다</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>텍스트 인식 실패: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>箭头</source>
        <translation>화살표</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>쐐기형</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>속이 빈</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>직선</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>양방향</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>자유 곡선</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>영역</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>스마트 줄: 텍스트 위를 그으면 줄 전체를 표시합니다(텍스트 인식 필요)</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>스마트 줄</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>클릭하거나 드래그하여 닿은 주석을 지웁니다</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>모자이크</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>흐리게</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>흐림 강도</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>모자이크 블록 크기</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>대상만 지우고 상자 안 배경은 유지</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>상자 전체 채우기</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>연하게</translation>
    </message>
    <message>
        <source>中</source>
        <translation>중간</translation>
    </message>
    <message>
        <source>深</source>
        <translation>진하게</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>윤곽선</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>둥근 모서리</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>사각형</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>타원</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>두께</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>글자 크기</translation>
    </message>
    <message>
        <source>1 2 3</source>
        <translation>1 2 3</translation>
    </message>
    <message>
        <source>A B C</source>
        <translation>A B C</translation>
    </message>
    <message>
        <source>a b c</source>
        <translation>a b c</translation>
    </message>
    <message>
        <source>一 二 三</source>
        <translation>一 二 三</translation>
    </message>
    <message>
        <source>I II III</source>
        <translation>I II III</translation>
    </message>
    <message>
        <source>i ii iii</source>
        <translation>i ii iii</translation>
    </message>
    <message>
        <source>序号：改了之后，后面的序号自动顺延（没选中序号时 = 下一个要放的序号）</source>
        <translation>번호: 바꾸면 뒤의 번호가 자동으로 이어집니다(선택한 번호가 없으면 다음에 놓을 번호)</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>화면에서 휠을 돌려 배율 조절</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>시스템 기본값</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>색 더 보기</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>현재 색</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>색 더 보기 / 내 색</translation>
    </message>
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>워터마크 텍스트. 오른쪽 시계를 클릭하면 시간을 넣습니다</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>시간 삽입</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>워터마크 배치</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>불투명도</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>워터마크 텍스트</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>이 비율로는 캔버스가 내보낼 수 있는 크기(한 변 최대 65535픽셀)를 넘기 때문에 적용하지 않았습니다.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>无</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>배경 사용 안 함</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>단색</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>그라데이션</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>생성된 그라데이션 배경</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>사진을 배경으로 사용</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>흐리게</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>현재 이미지를 흐리게 하여 배경으로 사용</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>비율</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>모두 초기화</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>배경을 사용하지 않습니다. 아래의 여백 / 모서리 / 그림자는 계속 조절할 수 있습니다.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>배색</translation>
    </message>
    <message>
        <source>图片主色</source>
        <translation>이미지 주요 색</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>무작위 배색</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>매개변수</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>시드  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>무작위</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>사진</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>사진 업로드</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>사진 선택됨 · 클릭하여 변경</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>흐림 정도</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>약하게</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>강하게</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>안쪽 여백</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>그림자</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>모서리</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>배경 사진 선택</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>흐리게 할 배경 이미지 선택</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>배경 없음</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>여백</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>추가 설정</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>이 이미지</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>이 이미지 자체(흐리게 처리)를 배경으로 사용</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>배경 화면</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>현재 바탕 화면 배경을 배경으로 사용</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>내 사진</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>클릭하여 사진 변경</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>내 사진을 골라 배경으로 사용</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>너비</translation>
    </message>
    <message>
        <source>高</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>이미지 (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BusyCard</name>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>링크 복사</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>암호 설정</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>此功能尚未开放</source>
        <translation>아직 사용할 수 없는 기능입니다</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>이 버전에는 텍스트 인식 구성 요소가 없습니다</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1은(는) 여기에 들어 있습니다. 화살표를 클릭해 펼치거나 직접 구성할 수 있습니다</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>이어 붙일 영역을 먼저 선택하십시오</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>선택 영역이 너무 작습니다. 스크롤 캡처에는 충분히 큰 영역이 필요합니다</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>이어 붙인 내용이 없습니다. 페이지를 스크롤한 뒤 다시 시도하십시오</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>인식할 영역을 먼저 드래그하여 선택하십시오</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>인식 중...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>텍스트 인식에 실패했습니다. 다시 시도하십시오</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>인식된 텍스트가 없습니다. 다시 시도하십시오</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>선택한 텍스트를 복사했습니다</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>모든 텍스트를 복사했습니다</translation>
    </message>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift 전환 · C 복사</translation>
    </message>
    <message>
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>텍스트가 너무 길어 앞의 %1자만 남깁니다</translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + 드래그</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>휠</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>드래그</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + 휠</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>두께 조절</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>정사각형 유지</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>정원 유지</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>시작점에서 커서까지 직선</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>영역 전체 강조</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>클릭 / 드래그</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>닿은 주석 지우기</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>클릭</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>번호 추가</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>선택한 번호에 텍스트 입력</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>글자 크기 조절</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>가릴 영역 선택</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>모자이크 / 흐림 강도 조절</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>영역 선택</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>주변 배경으로 내용 덮기</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>강조할 영역 선택, 나머지는 어둡게</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>정사각형 / 정원</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>텍스트 입력</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>속성 막대에 입력하면 바로 워터마크가 나타납니다</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>시간 블록 클릭</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>현재 시간 삽입(Backspace로 블록 전체 삭제)</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>불투명도 조절</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>크기 조절</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>확대할 영역 선택</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>배율 조절</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>텍스트 추가</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>스크린샷 취소</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>빠른 복사</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>전체 화면 선택</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>선택 영역 복사</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>스크린샷 저장</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>이전 기록 스크린샷</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>다음 기록 스크린샷</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>빠른 녹화</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>커서 / 클릭 / 키가 영상에 함께 녹화되고, 녹화가 끝나면 저장 창이 열립니다</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>GIF 녹화</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>위와 같으며, 끝나면 GIF 애니메이션으로 자동 변환합니다</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>녹화 후 편집</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>커서 / 키를 영상에 새기지 않고, 녹화 후 편집기에서 효과를 추가합니다</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>녹화 영역 조절</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>녹화 중지</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>녹화 취소</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>텍스트 드래그</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>텍스트처럼 선택(여러 줄 가능)</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>텍스트 클릭</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>줄 전체 선택(Ctrl / Shift로 여러 개 선택)</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>선택한 텍스트 복사(선택 없음 = 전체)</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>텍스트 인식 닫기</translation>
    </message>
    <message>
        <source>滚动页面开始拼接</source>
        <translation>페이지를 스크롤하면 이어 붙이기가 시작됩니다</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>불투명도</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>16진수 색상 값(예: F93442)</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>팔레트</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>기본 색 10개로 되돌립니다(추가, 삭제, 순서 변경한 색이 모두 원래대로 돌아갑니다)</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>팔레트가 비어 있습니다. ＋를 클릭해 현재 색을 추가하거나 &apos;초기화&apos;를 클릭해 기본값으로 되돌리십시오. 색을 길게 눌러 드래그하면 순서를 바꿀 수 있습니다</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>현재 색을 팔레트에 추가</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>왼쪽: 원래 색&#x3000;오른쪽: 새 색</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>자르기 영역이 올바르지 않습니다</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>자르기 완료</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>이 버전에는 텍스트 인식 구성 요소가 없습니다</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>이미지 편집</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>이미지를 골라 시작하십시오. 배경 추가, 자르기, 이어 붙이기, 주석을 한 곳에서 할 수 있습니다.</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>이미지 선택</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>클립보드에서 열기</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>최근 스크린샷</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>모두 보기</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>아직 스크린샷 기록이 없습니다. 스크린샷을 찍으면 여기에 나타납니다.</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>모두 보기(%1)</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1(이미지 없음)</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>편집할 이미지 선택</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>%1을(를) 열 수 없습니다: %2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>클립보드에 이미지가 없습니다</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>이 기록 삭제</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">삭제</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">스크린샷 기록 삭제</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">이 스크린샷을 삭제하시겠습니까? 이 작업은 되돌릴 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>자르기</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>이어 붙이기</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>이미지 편집</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>사이드바 표시</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>업로드</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>사이드바 숨기기</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>병합</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>이어 붙이기에 남기</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>먼저 한 장으로 병합</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>자르기와 회전을 하려면 먼저 이어 붙인 이미지를 한 장으로 병합해야 하며, 이미지 사이의 빈 공간은 투명해집니다. 병합한 뒤에는 각 이미지의 위치와 크기를 따로 조절할 수 없습니다.</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>이동</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>창에 맞추기</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>주석 데이터가 손상되어 이미지만 열었습니다</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>이미지 가져오기</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>내보낼 이미지가 없습니다</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>이미지가 너무 커서 내보낼 수 없습니다. 이어 붙인 이미지를 줄이거나 자른 뒤 다시 시도하십시오</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>이미지를 렌더링하지 못해 아무것도 내보내지 않았습니다</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>자유</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>원본</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>주석</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>도구</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>도구를 선택하면 여기에서 스타일을 조절할 수 있습니다.</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>비율</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>회전 및 뒤집기</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>왼쪽으로 90° 회전</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>이미지 회전</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>회전하려면 먼저 배경과 주석을 이미지에 합쳐야 하며, 합친 뒤에는 배경과 주석을 편집할 수 없습니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>가로로 뒤집기</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>좌우 반전</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>뒤집으려면 먼저 배경과 주석을 이미지에 합쳐야 하며, 합친 뒤에는 배경과 주석을 편집할 수 없습니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>스크린샷 선택</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>%1개 삽입됨</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>자동 맞춤</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>합치기</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>이미지를 끌어 놓거나 위의 버튼으로 추가하십시오. 이미지를 드래그하면 이동하고, 모서리를 드래그하면 크기가 바뀌며, 오른쪽 위의 ×를 클릭하면 삭제됩니다.</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>언제든 여기로 돌아와 이미지의 위치와 크기를 조절할 수 있으며, 주석은 함께 움직이지 않습니다. 자르기나 회전 전에는 &apos;합치기&apos;를 클릭해 한 장으로 만드십시오. 빈 공간은 투명해집니다.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>스포이트: 여기를 클릭한 다음 화면의 아무 곳이나 클릭하여 색을 가져옵니다(Esc로 취소)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::FeedbackDialog</name>
    <message>
        <source>发送反馈</source>
        <translation>피드백 보내기</translation>
    </message>
    <message>
        <source>告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。</source>
        <translation>무엇이 잘못됐는지, 어떤 기능을 원하는지 알려 주세요. 이메일을 남기면 직접 답장해 드립니다.</translation>
    </message>
    <message>
        <source>出了问题</source>
        <translation>문제가 있어요</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>기능 제안</translation>
    </message>
    <message>
        <source>其它咨询</source>
        <translation>기타 문의</translation>
    </message>
    <message>
        <source>发生了什么？你期望的是什么？复现步骤越具体越好。</source>
        <translation>무슨 일이 있었나요? 어떻게 되길 기대했나요? 재현 단계가 구체적일수록 좋습니다.</translation>
    </message>
    <message>
        <source>联系邮箱（可选，用于回复你）</source>
        <translation>연락처 이메일(선택, 답장용)</translation>
    </message>
    <message>
        <source>添加截图…</source>
        <translation>스크린샷 추가…</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图</source>
        <translation>클립보드 이미지 붙여넣기</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>스크린샷 선택</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</source>
        <translation>이미지 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</translation>
    </message>
    <message>
        <source>附带环境信息</source>
        <translation>환경 정보 첨부</translation>
    </message>
    <message>
        <source>附带最近的运行日志（最多 500 KB）</source>
        <translation>최근 실행 로그 첨부(최대 500KB)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>보내기</translation>
    </message>
    <message>
        <source>最多添加 %1 张截图。</source>
        <translation>스크린샷은 최대 %1장까지 추가할 수 있습니다.</translation>
    </message>
    <message>
        <source>这张图读不出来：%1</source>
        <translation>이 이미지를 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片。</source>
        <translation>클립보드에 이미지가 없습니다.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>보내는 중…</translation>
    </message>
    <message>
        <source>请多写几个字，让我们知道发生了什么。</source>
        <translation>무슨 일이 있었는지 알 수 있도록 조금 더 적어 주세요.</translation>
    </message>
    <message>
        <source>邮箱格式不对（可以留空）。</source>
        <translation>이메일 형식이 올바르지 않습니다(비워 둘 수 있습니다).</translation>
    </message>
    <message>
        <source>反馈服务暂时不可用。</source>
        <translation>지금은 피드백 서비스를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>网络出错了，内容还在，可以再试一次。</source>
        <translation>네트워크 오류가 발생했습니다. 내용은 그대로 있으니 다시 시도해 보세요.</translation>
    </message>
    <message>
        <source>最近发得有点频繁，请稍后再试（内容还在）。</source>
        <translation>최근에 너무 자주 보냈습니다. 잠시 후 다시 시도하세요(내용은 그대로 있습니다).</translation>
    </message>
    <message>
        <source>发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。</source>
        <translation>보내지 못했습니다(%1). 내용은 그대로 있으니 다시 시도하거나 %2(으)로 메일을 보내 주세요.</translation>
    </message>
    <message>
        <source>已收到，谢谢！反馈编号 %1。</source>
        <translation>접수되었습니다. 감사합니다! 피드백 번호 %1.</translation>
    </message>
    <message>
        <source>
有 %1 个附件没传上去，文字内容已完整收到。</source>
        <translation>
첨부 파일 %1개를 올리지 못했습니다. 본문은 모두 받았습니다.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>공유 기록 · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>이전 기록 숨기기</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>이전 기록 %1개 보기</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>차단됨</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>검토 중</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>클라우드에서 삭제됨</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>폐기됨</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>만료됨</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>유효</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>클릭하여 링크 복사</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>만료 없음</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>%1 만료됨</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>%1 만료</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>암호 있음</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>신고됨</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>클라우드 파일 이름 바꾸기…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>링크 복사</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>더 보기</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>복사됨 ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>클라우드 파일 이름 바꾸기</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>파일 이름</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>링크 설정…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>링크 폐기…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>링크 폐기</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>이 링크를 폐기하시겠습니까? 방문자가 더 이상 열 수 없으며, 클라우드의 파일은 그대로 남습니다.</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>폐기</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>클라우드에서 삭제…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>클라우드에서 삭제</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>이 파일을 클라우드에서 삭제하시겠습니까? 링크는 즉시 작동하지 않으며, 이 컴퓨터의 기록은 그대로 남습니다.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>기록 제거</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>스크린샷 기록</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>사이드바 표시</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>미리보기 크기</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>배열</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>최신순</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>검색: 텍스트, #태그, app:앱 이름</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>격자</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>행</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>목록</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>오래된 순</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>%1 사용 중</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>1MB 미만</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>텍스트 색인 %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>아직 기록이 없습니다. 스크린샷, 화면 녹화, 가이드를 만들면 여기에 나타납니다.
이미지를 끌어 놓아 가져올 수도 있습니다.</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>일치하는 항목이 없습니다.</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>%1개</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>%1 / %2개</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">스크린샷 기록 삭제</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>사이드바 숨기기</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>업로드됨</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>업로드 안 됨</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>스크린샷</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>가이드</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>오늘</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>최근 7일</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>최근 30일</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>태그 이름 바꾸기…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>태그 이름 바꾸기</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>태그 &apos;%1&apos;의 새 이름(기존 태그 이름을 입력하면 병합):</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>태그 삭제</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>모든 항목에서 태그 &apos;%1&apos;을(를) 제거하시겠습니까?

항목 자체는 삭제되지 않습니다.</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>어제</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · %2개</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>태그 추가</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>공유</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>선택 해제</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>태그 추가</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>선택한 항목 %1개에 추가할 태그:</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>%1개 선택됨</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>즐겨찾기 해제</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>격자로 돌아가기(Esc)</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>다운로드(다른 이름으로 저장…)</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>이전(←)</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>다음(→)</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>정보 패널</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>드래그</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>다른 앱이나 파일 관리자로 끌어 놓기</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>공유…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>이미지 복사</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>클라우드에 업로드하고 링크 복사</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>메모 추가(검색 가능)</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>＋ 태그 추가</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>기본 정보</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>이미지 속 텍스트</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>텍스트 복사</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>인식된 텍스트 없음</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>인식 실패</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>동영상 편집기에서 열기</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>가이드 편집기에서 열기</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>다른 이름으로 저장…</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">가이드와 녹화 프로젝트도 함께 삭제되며 복원할 수 없습니다. 직접 저장한 동영상 / GIF 파일은 삭제되지 않습니다.</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">기록과 미리보기만 삭제되며, 동영상 / GIF 파일 자체는 삭제되지 않습니다.</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">원본 이미지와 미리보기가 함께 삭제되며 복원할 수 없습니다.</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">이 스크린샷 기록을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">선택한 스크린샷 기록 %1개를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>클라우드에 업로드하고 링크 복사(내용이 바뀌지 않았으면 기존 링크를 바로 복사)</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>단계</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1단계</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>창</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>실패</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>%1자</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>인식 중…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>이미지 없음</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1: 이미지가 너무 큽니다(%2 × %3 픽셀)</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1: 이미지가 불완전합니다. 파일이 잘렸을 수 있습니다</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>가져오지 않은 이미지</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>폴더에서 보기</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>실행 취소</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>항목 %n개를 휴지통으로 옮겼습니다</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>새 단축키를 누르십시오…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>설정 안 됨</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>파일이 없습니다</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>이미지 파일이 아닙니다</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>이미지가 너무 커서 편집할 수 없습니다</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>이미지를 읽을 수 없습니다. 파일이 손상되었을 수 있습니다</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>이미지 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>편집할 수 있는 이미지가 아닌 파일 %1개를 건너뛰었습니다</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>동영상 파일이 없습니다</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>이 동영상을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>GIF 파일이 없습니다</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>이 GIF를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>가이드가 없거나 손상되었습니다</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>(제목 없음)</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>이 가이드에는 아직 표시할 단계가 없습니다</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>텍스트 인식</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>텍스트 인식 닫기(Esc)</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>%1줄</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>선택한 줄 복사(%1줄)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>모두 복사</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>주석 도구에서 열기…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>이미지 복사</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>클라우드에 업로드</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>텍스트 추출</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>선택한 텍스트 복사</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>텍스트 선택 종료</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>다른 이름으로 저장…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>잠금 해제</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>잠금</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>불투명도</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>그림자</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>둥근 모서리</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>테두리</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>클릭 통과</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>텍스트 인식 중…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>텍스트 인식 실패</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>인식된 텍스트 없음</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>드래그하여 텍스트 선택 · %1 복사 · Esc 종료</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>선택한 텍스트를 복사했습니다</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>모든 텍스트를 복사했습니다</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>摄像头</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>시스템 오디오</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>클릭 효과</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>키 표시</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>녹화 후 편집</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>GIF 녹화</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>빠른 녹화</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>카메라 없음</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>카메라를 찾을 수 없음</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>녹화를 끝내고 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>현재 녹화 내용을 버리고 다시 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>다시 시작</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>이번 녹화를 삭제하시겠습니까? 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>녹화 시작</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>빠른 녹화</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>마이크 음소거</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>이 녹화에는 마이크가 없습니다</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>마이크 켜기</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>시스템 오디오</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>접기</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>펼치기</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>다시 시작</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>官网</source>
        <translation>웹사이트</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>도움말 및 FAQ</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>서비스 약관</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>웹 페이지를 열 수 없습니다</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>%1 복사됨</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>피드백 이메일</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>피드백 보내기…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>의견 및 문제</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>문제나 제안을 적어 주십시오. 스크린샷을 첨부할 수 있으며, 이메일을 남기면 답변해 드립니다</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>소프트웨어 업데이트</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>현재 버전 v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>자동으로 업데이트 확인</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>픽셀 돋보기 표시</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>색상 패널 표시</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift로 형식 전환, C로 복사.</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>색상 형식</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>창 자동 감지</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>마우스를 올리면 창을 감싸고, 클릭하면 선택합니다.</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>허용하기</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>창 안의 버튼 / 입력란 감지</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>데스크톱의 접근성 기능(AT-SPI)을 켜야 합니다.</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>스크린샷에 마우스 포인터 포함</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>도움말 팁 표시</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>도구 모음에 텍스트 표시</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>스크린샷 기록 보관</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>캡처 중 , 와 . 키로 이전 스크린샷을 넘겨 봅니다.</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>캡처한 웹 페이지의 주소 기록</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>접근성(AT-SPI)이 필요하며, Chromium과 Firefox를 지원합니다.</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>스크린샷 기록의 텍스트 색인 만들기</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>지난 스크린샷의 텍스트를 인식해 검색할 수 있게 합니다.</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30일</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90일</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1년</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>영구</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>기록 보관 기간</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>즐겨찾기와 태그가 있는 항목은 삭제되지 않습니다.</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>제한 없음</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>기록 용량 한도</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>스크린샷</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>스마트 감지</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>돋보기 및 색상 선택</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>스크린샷 및 기록</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>도구 모음</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>화면 기록</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>스크린샷과 화면 녹화에 필요하며, 허용한 뒤 다시 시작해야 합니다.</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>X11 세션에서 실행해야 합니다</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>접근성</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>창 안의 버튼을 감지합니다(선택 사항).</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>데스크톱의 접근성 서비스(AT-SPI)가 필요합니다</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>입력 모니터링</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>화면 녹화 중 마우스와 키를 기록합니다(선택 사항).</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>마이크 소리를 녹음합니다(선택 사항).</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>사용할 수 있는 녹음 장치가 필요합니다</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>화면 속 화면 카메라(선택 사항).</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>/dev/video* 장치의 읽기/쓰기 권한이 필요합니다(video 그룹)</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>모두 허용</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>시스템 권한</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>허용 안 됨</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>허용 안 됨: %1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>허용</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>모두 허용됨</translation>
    </message>
    <message>
        <source>年</source>
        <translation>연</translation>
    </message>
    <message>
        <source>月</source>
        <translation>월</translation>
    </message>
    <message>
        <source>日</source>
        <translation>일</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>요일</translation>
    </message>
    <message>
        <source>时</source>
        <translation>시</translation>
    </message>
    <message>
        <source>分</source>
        <translation>분</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>초</translation>
    </message>
    <message>
        <source>上午 / 下午</source>
        <translation>오전 / 오후</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>창 제목</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>앱 이름</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>임의 문자</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>지정 안 함: 저장할 때마다 위치 묻기</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>선택…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>저장 위치</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>저장 폴더 선택</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>위 위치에 바로 저장</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>먼저 폴더를 지정해야 합니다. 끄면 매번 위치를 묻습니다.</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>변수 삽입</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>파일 이름 형식</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>&apos;변수 삽입&apos;으로 추가하십시오.</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>미리 보기</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>파일 이름에 UTC 시간 사용</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>HiDPI(2×) 스크린샷 파일 이름에 @2x 추가</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>이미지 형식</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>HiDPI(2×) 스크린샷을 1x로 축소</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>스크린샷에 1px 테두리 추가</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>이미지만</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>이미지 + 파일</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>파일만</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>클립보드에 복사하는 형식</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>파일을 포함하면 채팅 앱 / 파일 관리자에 붙여 넣기 좋습니다.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>파일 이름</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>전체 경로를 입력하십시오(/ 또는 ~로 시작).</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>이 폴더가 없습니다.</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>이 폴더에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>예시 창</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>예시 앱</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>영역을 선택하고 주석을 답니다.</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>스크롤 캡처</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>영역을 선택하면 자동으로 스크롤하며 이어 붙입니다.</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>화면 녹화</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>화면 녹화 시작 / 중지.</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>가이드 녹화</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>가이드 녹화 시작 / 종료.</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>클립보드 고정</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>클립보드의 이미지를 화면에 고정합니다.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>스크린샷 기록</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>스크린샷 기록을 엽니다.</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>이미지 편집</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>이미지 편집을 엽니다.</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>텍스트 인식</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>영역을 선택하면 텍스트를 자동으로 인식합니다.</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>화면 녹화 중지(선택 사항)</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>선택 사항입니다. 보통은 &apos;화면 녹화&apos; 키를 다시 누르면 중지됩니다.</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>로그인 시 자동 시작</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>로그인 후 트레이에서 실행됩니다.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>시스템 설정 따르기</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>밝게</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>어둡게</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>위로 스크롤 = 크게</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>아래로 스크롤 = 크게</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>휠 확대/축소 방향</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>확대/축소, 두께 / 글자 크기 조절 모두 이 방향을 따릅니다</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>모양 및 언어</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>설정하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>고정 이미지 초기 불투명도</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Ctrl + 휠로 언제든 조절할 수 있습니다.</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>새 고정 이미지에 클릭 통과 기본 적용</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>트레이 아이콘에서 클릭 통과를 해제할 수 있습니다.</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>시스템 소리 녹음</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>화면 녹화 패널의 기본값입니다.</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>클릭 효과</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>클릭한 곳에 물결 효과를 표시합니다.</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>키 표시</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>누른 키를 표시합니다.</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>마이크와 카메라는 필요할 때 화면 녹화 패널에서 켜며, 처음 사용할 때 권한을 요청합니다.</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>기본 설정</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>녹화가 끝나면 편집기 자동 열기</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>클릭한 곳에 빨간 원 표시</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>단계마다 표시가 자동으로 붙으며, 편집기에서 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>트리거 키</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>이 키를 눌러도 단계가 기록됩니다. 비워 두면 클릭만 기록합니다.</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>가이드</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>전체 화면 선택</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>선택 영역 복사</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>스크린샷 저장</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>이전 기록</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>다음 기록</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>캡처 화면에서는 Ctrl과 Super가 똑같이 동작합니다.</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>기본 단축키로 복원</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>전역 단축키</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>캡처 화면 단축키</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>&apos;%1&apos;과(와) 충돌</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation type="vanished">Kivrel 계정에 로그인</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">로그인하면 스크린샷과 화면 녹화를 클라우드로 공유할 수 있습니다.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">로그인</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Kivrel 설정</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>로그인 안 됨</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>카메라를 찾을 수 없음</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>로그인하면 클라우드를 사용해 스크린샷과 녹화를 공유할 수 있습니다.</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>링크 복사</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>브라우저로 로그인</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>계정과 클라우드 상태를 다시 가져옵니다</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>계정 페이지</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>웹에서 프로필과 클라우드 구독을 관리합니다</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>시스템 키링을 사용할 수 없어 이번 로그인은 실행 중에만 유지됩니다. 다음에 시작할 때 다시 로그인해야 합니다.</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>클라우드</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1일</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7일</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>공유 링크 유효 기간</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>새 공유 링크가 만료되기까지의 기간입니다.</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>브라우저에서 로그인을 마치세요. 확인 코드: %1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>로그인하면 클라우드를 사용할 수 있습니다</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>새로 고치는 중…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>새로 고침 완료</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>계정 삭제</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ShareSettingsDialog</name>
    <message>
        <source>链接设置</source>
        <translation>링크 설정</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>유효 기간</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>현재: %1</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>유지</translation>
    </message>
    <message>
        <source>保持当前有效期不变</source>
        <translation>현재 유효 기간 유지</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1일</translation>
    </message>
    <message>
        <source>1 天后到期</source>
        <translation>1일 후 만료</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7일</translation>
    </message>
    <message>
        <source>7 天后到期</source>
        <translation>7일 후 만료</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30일</translation>
    </message>
    <message>
        <source>30 天后到期</source>
        <translation>30일 후 만료</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90일</translation>
    </message>
    <message>
        <source>90 天后到期</source>
        <translation>90일 후 만료</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>영구</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>만료 없음</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>指定到期日期</source>
        <translation>만료 날짜 지정</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>访问密码</source>
        <translation>접근 비밀번호</translation>
    </message>
    <message>
        <source>当前：已设置</source>
        <translation>현재: 설정됨</translation>
    </message>
    <message>
        <source>当前：未设置</source>
        <translation>현재: 없음</translation>
    </message>
    <message>
        <source>输入新密码以修改</source>
        <translation>변경하려면 새 비밀번호 입력</translation>
    </message>
    <message>
        <source>设置访问密码</source>
        <translation>접근 비밀번호 설정</translation>
    </message>
    <message>
        <source>显示 / 隐藏密码</source>
        <translation>비밀번호 표시 / 숨기기</translation>
    </message>
    <message>
        <source>留空则保持原密码；输入新密码即可修改</source>
        <translation>비워 두면 기존 비밀번호 유지, 새로 입력하면 변경됩니다</translation>
    </message>
    <message>
        <source>可选 · 4–64 个字符，访客需输入密码才能查看</source>
        <translation>선택 사항 · 4–64자, 방문자는 보려면 비밀번호를 입력해야 합니다</translation>
    </message>
    <message>
        <source>移除密码（任何人都能打开链接）</source>
        <translation>비밀번호 제거 (누구나 링크를 열 수 있음)</translation>
    </message>
    <message>
        <source>让链接立即失效</source>
        <translation>링크 즉시 비활성화</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>방문자는 더 이상 열 수 없으며 클라우드 파일은 유지됩니다</translation>
    </message>
    <message>
        <source>立即失效</source>
        <translation>즉시 비활성화</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>%1 만료</translation>
    </message>
    <message>
        <source>已于 %1 过期</source>
        <translation>%1에 만료됨</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>암호는 4–64자여야 합니다.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>让这条分享链接立即失效？已发出去的链接将无法再打开。</source>
        <translation>이 공유 링크를 지금 비활성화할까요? 이미 보낸 링크는 더 이상 열리지 않습니다.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>단계 목록 숨기기</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>단계</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>단계 작업 실행 취소</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>단계 작업 다시 실행</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>단계 추가</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>단계 목록 표시</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>문서 제목</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>주석 실행 취소</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>주석 다시 실행</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>텍스트 단계입니다. 아래에 제목과 설명을 입력하세요.</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>창에 맞추기</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>주석</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>자르기</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>클릭 표시 초기화</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>모든 단계에 모자이크 적용</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>먼저 현재 단계에서 &apos;모자이크&apos;로 가릴 부분을 표시한 다음 여기를 클릭하세요. 다른 단계의 같은 위치에도 모자이크가 적용됩니다.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>도구</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>제목과 설명</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>제목과 설명 접기</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>단계 제목 (예: &apos;저장&apos; 버튼 클릭)</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>설명 추가(선택): 이 단계를 하는 이유, 주의할 점……</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>제목과 설명 펼치기</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>블록 제목 (비워 두면 &apos;팁 / 경고 / 메모&apos; 표시)</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>블록 내용: 추가 설명(선택)</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>가이드</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>가이드 - %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>이 단계의 스크린샷 파일을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>아직 단계가 없습니다. 왼쪽의 &apos;+&apos;를 눌러 추가하세요.</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>가이드를 저장하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1단계</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>첫 단계는 하위 단계가 될 수 없습니다</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>가이드를 저장하지 못함</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>doc.json에 쓸 수 없습니다: %1
다시 닫으면 저장하지 않은 변경 사항이 사라집니다.</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>아래에 내용을 입력하세요</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>아래에 제목과 설명을 입력하세요</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>숨김 · 내보낼 때 건너뜀</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>텍스트 단계</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>팁</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图片</source>
        <translation>클립보드 이미지 붙여넣기</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>이미지 파일 선택…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>입력 실행 취소</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>입력 다시 실행</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>링크 삽입</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>링크 주소(http / https만)</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>링크는 http 또는 https 주소만 가능합니다</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>단계를 삭제했습니다(Ctrl+Z / 실행 취소로 복원)</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>새 단계</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>이미지를 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>클립보드에 이미지가 없습니다</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>이미지 선택</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>이미지 (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>이 이미지를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>자른 이미지를 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>먼저 현재 단계에서 「모자이크」로 가릴 부분을 지정하세요</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>모든 단계에 이미 이 모자이크가 있습니다</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>모자이크 %1곳을 %2개 단계에 적용했습니다</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>표지</translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation>내보낼 때 첫 페이지</translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation>표지: 내보낼 때 첫 페이지이며 오른쪽에서 설정합니다</translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation>내보낼 때 첫 페이지이며 단계 번호를 차지하지 않습니다</translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation>내보낼 때 표지 추가</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>부제목</translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation>예: 신입 사원 온보딩 안내서</translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation>작성자 / 부서</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>선택 사항</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation>예: 2026-10-21 (비우면 만든 날짜)</translation>
    </message>
    <message>
        <source>强调色</source>
        <translation>강조 색</translation>
    </message>
    <message>
        <source>徽标</source>
        <translation>로고</translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation>로고 선택…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation>로고 선택</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>이미지 (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation>이미지 파일이 아닙니다: %1</translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation>로고 없음</translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation>로고를 저장하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation>표지 꺼짐 · 내보낼 때 이 페이지 제외</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>HTML 문서…</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>PDF 문서…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Word 문서…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>PowerPoint 프레젠테이션…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>SCORM 1.2 패키지…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
    <message>
        <source>预览…</source>
        <translation>미리 보기…</translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation>미리 볼 단계가 없습니다(모두 숨겨져 있음)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>내보내기 실패</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation>내보낼 단계가 없습니다(모두 숨겨져 있음)</translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation>내보내는 중…</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>내보냄: %1</translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation>단계 %1개를 가져왔습니다</translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation>다른 가이드에서 가져오기…</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>총 %1단계</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>굵게</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>기울임꼴</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>취소선</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>글머리 기호 목록</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>번호 매기기 목록</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>링크 삽입</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>글자 색</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>배경색</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>서식 지우기</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation>다른 가이드에서 단계 가져오기</translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation>폴더 선택…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>모두 선택 해제</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1(%2단계)</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation>아직 다른 가이드가 없습니다. &apos;폴더 선택…&apos;을 클릭하여 지정하십시오.</translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation>이 가이드를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation>(제목 없음)</translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation>[팁 블록] </translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation>[텍스트] </translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation>이 폴더에는 가이드가 없습니다(doc.json 없음)</translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation>가이드 폴더 선택</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>문서에 표시</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>문서에서 숨기기</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>최상위 단계로 올리기</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>하위 단계로 만들기</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>단계 복제</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>아래에 텍스트 단계 삽입</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>일반 텍스트 단계</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>팁</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>在下方插入提示块</source>
        <translation>아래에 팁 블록 삽입</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>블록 유형</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>단계 삭제</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation>미리 보기 - %1</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>미리 보기</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation>편집으로 돌아가기</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>PDF 문서…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Word 문서…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>PowerPoint 프레젠테이션…</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>HTML 문서…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>SCORM 1.2 패키지…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepRecordBar</name>
    <message>
        <source>已忽略 %1 次点击（拖拽 / 所选应用之外 / 暂停期间）</source>
        <translation>클릭 %1회 무시됨(드래그 / 선택한 앱 밖 / 일시 정지 중)</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>기록한 %1단계를 버리시겠습니까? 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>버리기</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>일시 정지됨 · %1단계</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>%1단계 기록됨</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>도구를 길게 눌러 드래그하십시오. 도구 모음 안에서 놓으면 위치 변경, 아래 &apos;사용 가능한 도구&apos;로 끌어 놓으면 숨기기, 도구 모음으로 다시 끌어 오면 표시됩니다. 클릭해도 전환됩니다. 숨긴 도구는 캡처 도구 모음 끝의 펼치기 화살표 안에 들어갑니다.</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>도구 모음 구성</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>기본값 복원</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>도구 모음</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>사용 가능한 도구(여기로 끌어 놓으면 숨김)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>도형</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>선</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>펜</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>형광펜</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>지우개</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>모자이크</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>스마트 지우기</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>스포트라이트</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>워터마크</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>돋보기</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>녹화</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>스크롤 캡처</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>업로드</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1(%2)</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>도구 모음 구성</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>숨긴 도구 펼치기</translation>
    </message>
    <message>
        <source>收起工具</source>
        <translation>도구 숨기기</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>불러오는 중…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>커서</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>키</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>동영상 편집기</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>사이드바 숨기기</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>사이드바 표시</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>원본</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>동영상 비율 따르기</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>MP4 동영상으로 내보내기…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>GIF 애니메이션으로 내보내기…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>내보내고 공유 링크 만들기…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>.kivrel 프로젝트로 저장…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>분할</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>클립 삭제</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>재생 / 일시 정지</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>반복 재생</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>시스템 소리</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>타임라인 축소</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>타임라인 확대</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>동영상을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>임시 폴더를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>녹화 프로젝트 저장</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Kivrel 녹화 (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>현재 트랙에 적용</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>경계 제거(인접 구간에 병합)</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>오버레이 / 확대·축소 / 배경 / 잘라내기처럼 영상에 새겨야 하는 효과가 있습니다. 높음 = 최고 비트레이트로 다시 인코딩하여 확대해도 선명합니다. 이 효과를 끄면 원본 그대로 저장할 수 있습니다(무손실 · 몇 초)</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>새길 효과가 없습니다. &apos;높음&apos;을 고르면 원본 그대로 저장되어 미리 보기 / 원본 파일과 완전히 같으며, 무손실로 몇 초 만에 끝납니다</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>낮음 · 공간 절약</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>중간 · 권장</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>높음 · 초고화질</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>원본 그대로 · %1MB · 몇 초</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1Mbps · %2MB · 약 %3초</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>시스템 소리와 마이크를 구간별로 따로 켜고 끌 수 있습니다</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>이 녹화에는 소리가 없습니다. 녹화할 때 패널에서 &apos;시스템 소리&apos;나 &apos;마이크&apos;를 켜면 결과물에 해당 오디오 트랙이 들어갑니다.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>구간 %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>이 구간에 소리 있음</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>타임라인의 &apos;%1&apos; 트랙에서 &apos;분할&apos;을 클릭하면 구간별로 따로 켜고 끌 수 있습니다.</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>카메라 동영상 선택</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>동영상 (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>이 동영상을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>카메라 화면을 화면 속 화면으로 합성</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>이 녹화에는 카메라 화면이 없습니다. &apos;녹화 후 편집&apos;으로 녹화할 때 패널에서 &apos;카메라&apos;를 켜면 따로 녹화됩니다. 지금 동영상을 골라 화면 속 화면으로 합성할 수도 있습니다.</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>카메라 동영상 선택…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>카메라 표시</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>카메라 표시(전체 스위치)</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>시간대마다 카메라 위치를 다르게 하려면 타임라인의 &apos;카메라&apos; 트랙에서 &apos;분할&apos;을 클릭한 뒤 구간마다 설정하십시오.</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>이 구간에 카메라 표시</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>모든 구간에 적용</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>사각형</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>원형</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>둥근 모서리</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>미리 보기에서 카메라를 직접 드래그할 수도 있습니다.</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>추가 설정</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>좌우 반전</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>그림자</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>녹화된 마우스 포인터와 클릭 효과</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>이 동영상에는 마우스 기록이 없습니다(&apos;녹화 후 편집&apos;으로 녹화해야 커서, 클릭, 키가 기록됩니다).</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>커서 표시</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>클릭 효과</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>궤적 표시</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>움직이지 않을 때 숨기기</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>원래 색</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>동작</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>부드럽게</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>클릭 시 튀기</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>잔상</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>가장자리 흐림</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>튀는 시간</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>클릭 색</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>클릭 물결</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>선 두께</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>불투명도</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>누른 단축키를 화면에 표시</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>이 동영상에는 키 기록이 없어 여기 설정이 적용되지 않습니다. 화면에 이미 있는 키는 &apos;빠른 녹화&apos; 때 직접 녹화된 것이라 바꿀 수 없습니다. 여기서 키를 조절하려면 &apos;녹화 후 편집&apos;으로 녹화하십시오(&apos;입력 모니터링&apos; 권한이 필요하며 &apos;키 표시&apos;를 켜 두어야 합니다).</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>키 표시</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>아래쪽 가운데</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>오른쪽 아래</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>미리 보기에서 키를 직접 드래그할 수도 있습니다.</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>윤곽선</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>채우기</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>자유 위치</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>클릭한 곳을 자동으로 확대하고, 화면이 커서를 따라갑니다</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>이 동영상에는 마우스 기록이 없어 자동으로 분석할 수 없습니다. 타임라인의 &apos;확대/축소&apos; 트랙에서 드래그하여 확대 구간을 직접 추가하십시오.</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>스마트 확대</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>강도</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>약하게</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>약 1.25배</translation>
    </message>
    <message>
        <source>中</source>
        <translation>중간</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>약 1.5배</translation>
    </message>
    <message>
        <source>强</source>
        <translation>강하게</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>약 2배</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>다시 분석</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>구간 추가</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>선택한 확대 구간</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2(%3초)</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>배율</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>미리 보기에서 파란 점선 상자를 드래그하면 확대할 위치를 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>가운데</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>모두 %1개 구간. 타임라인의 보라색 블록을 클릭하면 따로 조절할 수 있습니다.</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>초점 시간</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>확대 구간 모두 지우기</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>먼저 동영상을 불러오십시오</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>재생 헤드가 삭제된 구간 위에 있습니다(여기에는 영상이 없습니다). 분할할 클립 안으로 옮기십시오</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>이 클립은 너무 짧아 더 나눌 수 없습니다</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>재생 헤드가 클립 가장자리에 너무 가깝습니다. 분할하려면 양쪽에 %1ms 이상 남겨야 합니다</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>내보내기 시작</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>동영상 품질</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>편집 중인 녹화 파일에 내보낼 수 없습니다: %1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>GIF 내보내기</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>동영상 내보내기</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF 애니메이션 (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4 동영상 (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>내보내기 실패</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>내보내는 중…(Esc로 취소)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>숨김</translation>
    </message>
    <message>
        <source>开</source>
        <translation>켬</translation>
    </message>
    <message>
        <source>关</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>이 녹화에는 이 트랙이 없습니다</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>재생 헤드가 삭제된 구간 위에 있습니다(여기에는 영상이 없습니다). 분할할 위치로 옮기십시오</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>재생 헤드가 경계에 너무 가깝습니다. 분할하려면 양쪽에 %1ms 이상 남겨야 합니다</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>이 프로젝트의 편집 내용을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>출력 크기</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · 녹화 파일 %3%</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>배경 사진을 프로젝트에 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>프로젝트의 배경 사진을 읽을 수 없어 기본 배경을 사용합니다</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>배경 사진 “%1”을(를) 찾을 수 없어 기본 배경을 사용합니다</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoTimeline</name>
    <message>
        <source>视频</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>在此处拖动添加缩放段，或在左侧「缩放」里自动分析</source>
        <translation>여기를 드래그해 확대/축소 구간을 추가하거나, 왼쪽 &apos;확대/축소&apos;에서 자동 분석하십시오</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>언제든 스크린샷</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>단축키를 눌러 화면의 원하는 영역을 캡처</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>풍부한 주석</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>사각형 · 화살표 · 펜 · 텍스트 · 모자이크 · 번호 · 스포트라이트 · 돋보기 · 워터마크</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>바탕 화면에 고정</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>스크린샷을 화면에 고정해 비교하며 보기</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>기록 되돌아보기</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>언제든 이전 스크린샷으로 돌아가기</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>스크롤 캡처</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>스크롤하며 캡처해 한 장의 긴 이미지로 자동 이어 붙이기</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>화면 기록</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>스크린샷과 화면 녹화에 필요하며, 허용한 뒤 Kivrel을 다시 시작해야 적용됩니다</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>X11 세션에서 실행해야 합니다</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>접근성</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>캡처할 때 창 안의 버튼 / 입력란 감지</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>데스크톱의 접근성 서비스(AT-SPI)가 필요합니다</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>입력 모니터링</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>화면 녹화 시 클릭과 키 효과 표시</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Kivrel에 오신 것을 환영합니다</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>빠른 데스크톱 스크린샷 도구</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>시작하기</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>Kivrel은 시스템 트레이에 상주합니다. 아이콘을 클릭하면 스크린샷을 찍습니다</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>사용 설명서</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>스크린샷</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Kivrel이 제대로 동작하려면 권한을 허용하십시오</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>허용</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>마이크, 카메라: 화면 녹화 패널에서 켤 때에만 묻습니다.</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ 허용됨</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>웹 페이지를 열 수 없습니다</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>여기에는 시스템 트레이가 없습니다. Kivrel 메뉴는 Kivrel이라는 작은 창에 있습니다. 닫은 뒤에는 kivrel을 다시 실행하면 열립니다.</translation>
    </message>
    <message>
        <source>录屏 / GIF</source>
        <translation>화면 녹화 / GIF</translation>
    </message>
    <message>
        <source>录制屏幕任意区域，一键导出</source>
        <translation>화면의 원하는 영역을 녹화하고 한 번에 내보내기</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>이미지 편집</translation>
    </message>
    <message>
        <source>智能擦除 · 丰富背景 · 图片拼接</source>
        <translation>스마트 지우기 · 배경 · 이어 붙이기</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>동영상 편집</translation>
    </message>
    <message>
        <source>背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放</source>
        <translation>배경 · 커서 · 카메라 · 키 표시 · 사용자 지정 확대</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>system / zh / en을 차례로 적용해 앱과 Qt 자체 번역 결과를 출력한 뒤 종료합니다(진단용).</translation>
    </message>
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>시작한 뒤 바로 설정 창을 엽니다.</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>시작한 뒤 바로 스크린샷 기록을 엽니다.</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>시작한 뒤 바로 스크린샷을 찍습니다.</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>지정한 언어(system / zh / en)로 이번 세션을 실행하며, **설정에 저장하지 않습니다**(자체 점검, 화면 확인용).</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel 스크린샷 / 주석 / 고정 도구</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>열 .kivrel 녹화 파일.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>Kivrel에는 X11 데스크톱 세션이 필요합니다: DISPLAY가 설정되지 않았습니다.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>Kivrel에는 X11 데스크톱 세션이 필요합니다: 디스플레이 %1에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>디버그 메시지(소요 시간 포함)도 터미널과 로그에 표시합니다.</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 시작됨 (로그: %2)</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>Kivrel이 이미 실행 중입니다: 요청을 전달했으며 이 프로세스는 종료됩니다</translation>
    </message>
</context>
</TS>
